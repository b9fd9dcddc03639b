// `tessaloom scale` and `tessaloom keysig`: a scale from a root name and a
// scale type, and the key signature with a given number of accidentals.
#include <iostream>
#include <optional>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_type.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CKeyEnh;
using tessaloom::CurrentChordNamePrefs;

// The positional arguments after the options. Only --json is known, and only
// before the arguments; anything that looks like an option but is a negative
// number counts as an argument. Gives no value on a usage error.
std::optional<Args> Positionals(const Args& args, bool& json) {
  json = false;
  Args positionals;
  for (const std::string& arg : args) {
    const bool optionLike = arg.size() > 1 && arg[0] == '-' && !WholeInt(arg);
    if (!optionLike) {
      positionals.push_back(arg);
      continue;
    }
    if (arg != "--json" || json || !positionals.empty()) return std::nullopt;
    json = true;
  }
  return positionals;
}

// A key name that fills the whole text; anything else is the undefined key.
CKeyEnh RootFromText(const std::string& text) {
  std::string ascii = text;
  tessaloom::ConvertUtf8SharpAndFlatToAscii(ascii);
  CKeyEnh key;
  int index = 0;
  key.SetFromString(text, &index, CurrentChordNamePrefs);
  if (index <= 0 || static_cast<std::size_t>(index) != ascii.size())
    return tessaloom::CKeyEnh_Undef;
  return key;
}

}  // namespace

int RunScale(const Args& args) {
  bool json = false;
  const std::optional<Args> positionals = Positionals(args, json);
  if (!positionals || positionals->size() != 2) return Usage();
  const CKeyEnh root = RootFromText((*positionals)[0]);
  const std::string& typeText = (*positionals)[1];
  const std::optional<int> typeNumber = WholeInt(typeText);
  const auto type = typeNumber ? static_cast<tessaloom::TScaleType>(*typeNumber)
                               : tessaloom::ScaleTypeFromJSONString(typeText);

  const tessaloom::CScaleHeavy scale(root, type);
  if (json) {
    std::cout << JsonText(scale) << '\n';
    return 0;
  }
  // An undefined root has no notes to spell.
  std::string notes;
  for (int d = 0; root.mKeyNr != 15 && d < scale.DegreesPerOctave(); ++d) {
    if (d != 0) notes += ' ';
    notes += KeyName(scale.DegreeNrToKeyEnh(d));
  }
  std::cout << "name: " << scale.FullName(CurrentChordNamePrefs) << '\n'
            << "notes: " << notes << '\n'
            << "signs: " << tessaloom::platform::IntText(scale.SignsCount()) << '\n'
            << "json: " << JsonText(scale) << '\n';
  return 0;
}

int RunKeysig(const Args& args) {
  bool json = false;
  const std::optional<Args> positionals = Positionals(args, json);
  if (!positionals || positionals->size() != 2) return Usage();
  const std::optional<int> count = WholeInt((*positionals)[0]);
  if (!count) return Usage();
  const std::string& kind = (*positionals)[1];
  if (kind != "major" && kind != "minor") return Usage();

  tessaloom::CSignKeyHeavy signKey;
  signKey.SetFromSignsCountAndType(*count, kind == "major" ? tessaloom::TSignKeyTypeNoUndef::Major
                                                           : tessaloom::TSignKeyTypeNoUndef::Minor);

  if (json) {
    std::cout << JsonText(signKey) << '\n';
    return 0;
  }
  std::cout << "root: " << KeyName(signKey.RootKeyEnh()) << '\n'
            << "name: " << signKey.Name(CurrentChordNamePrefs) << '\n'
            << "signs: " << tessaloom::platform::IntText(signKey.SignsCount()) << '\n'
            << "json: " << JsonText(signKey) << '\n';
  return 0;
}

}  // namespace tessaloom_cli
