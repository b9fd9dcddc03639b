// Uses the installed library the way a host application does: finds the
// bundle and a localized text, reads and names keys and notes, builds a
// scale and a key signature, and asks the built-in network for a chord root.
//
//   consumer [RESOURCES]
//
// With RESOURCES (the absolute resource folder of the install it runs
// from), the program first changes to "/" as hosts do, then checks that the
// library's bundle is that folder and reads the check's table "zz" there.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "tessaloom/neuralnet/chord_root_net.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/framework_shell.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"

int main(int argc, char** argv) {
  using namespace tessaloom;
  int failures = 0;
  const auto check = [&failures](bool ok, const char* what) {
    if (!ok) {
      std::cerr << "consumer: " << what << " failed\n";
      ++failures;
    }
  };

  if (argc > 1) {
    check(::chdir("/") == 0, "change to /");
    const std::string& found = TessaloomFrameworkBundle()->ResourcePath();
    std::error_code error;
    const bool same = !found.empty() && found.front() == '/' && std::filesystem::equivalent(found, argv[1], error);
    if (!same) std::cerr << "consumer: resources in " << found << ", want " << argv[1] << "\n";
    check(same, "absolute resource folder of the install");
    check(TessaloomFrameworkBundle()->LocalizedStringForLanguages("Major (Ionian)", "", "", {"zz"}) ==
              "Zz Major (staged)",
          "localized text from the install's resources");
  }

  const std::string version = reinterpret_cast<const char*>(TessaloomVersionString);
  check(version.find("Tessaloom-5817") != std::string::npos, "version");
  check(TessaloomLocalizedString("Major (Ionian)") == "Major (Ionian)", "localized text");

  CKeyEnh key;
  int index = 0;
  key.SetFromString("Eb", &index, CurrentChordNamePrefs);
  check(key == CKeyEnh_Eb && index == 2, "key name");
  check(KeyNrAndEnhToName(key.mKeyNr, key.mEnh, ChordNamePrefsNonUTF8) == "Eb", "key naming");
  std::ostringstream json;
  key.AppendJSONString(json);
  check(json.str() == R"({"KeyNr":" 3","Enh":"flat"})", "key JSON");

  CNote note;
  check(note.SetFromString("C3", CurrentChordNamePrefs) && note.mNoteNr == 60, "note name");

  const CScaleHeavy scale(CKeyEnh_D, st_maj);
  check(scale.SignsCount() == 2, "scale signs count");
  CSignKeyHeavy sign_key;
  sign_key.SetFromSignsCountAndType(-3, TSignKeyTypeNoUndef::Major);
  check(sign_key.RootKeyEnh() == CKeyEnh_Eb, "key signature");

  double inputs[24] = {};
  inputs[0] = inputs[3] = inputs[8] = 1.0;  // A minor triad over C: the root is 8 above
  check(ChordRootNetWinner(inputs) == 8, "chord root");

  if (failures == 0) std::cout << "consumer ok: " << TessaloomFrameworkBundle()->ResourcePath() << "\n";
  return failures == 0 ? 0 : 1;
}
