// `tessaloom parse-keysig [--json] [--] TEXT...`: reads key-signature names
// ("Eb", "c minor", "F#m") and prints, one line each, separated by tabs: the
// long name, root, kind, signs count (negative: flats), the host's one-byte
// code (15: none), the compact key signature's JSON and the full one's.
//   --json   only the full key signature's JSON, as `tessaloom keysig --json`
//            prints it
#include <iostream>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/sign_key_code.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_parser.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CSignKeyHeavy;
using tessaloom::CSignKeyLite;
using tessaloom::CurrentChordNamePrefs;

void PrintKeySignature(const std::string& text, bool jsonOnly) {
  CSignKeyLite signKey;
  tessaloom::SetFromString(text, signKey, CurrentChordNamePrefs);
  CSignKeyHeavy full;
  tessaloom::SetFromString(text, full, CurrentChordNamePrefs);
  if (!jsonOnly) {
    std::cout << signKey.NameLong(CurrentChordNamePrefs) << "\troot " << KeyText(signKey.mRootKeyEnh) << "\tkind "
              << signKey.mSignKeyType << "\tsigns " << tessaloom::platform::IntText(signKey.SignsCount())
              << "\tcode "
              << tessaloom::platform::IntText(tessaloom::ToSignKeyInEv(signKey.mRootKeyEnh, signKey.mSignKeyType))
              << '\t' << JsonText(signKey) << '\t';
  }
  std::cout << JsonText(full) << '\n';
}

}  // namespace

int RunParseKeysig(const Args& args) {
  bool json = false;
  Args texts;
  if (!ReadJsonOptionAndTexts(args, json, texts)) return Usage();
  for (const std::string& text : texts) PrintKeySignature(text, json);
  return 0;
}

}  // namespace tessaloom_cli
