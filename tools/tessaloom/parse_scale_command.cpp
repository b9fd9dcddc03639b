// `tessaloom parse-scale [--json] [--] TEXT...`: reads scale names ("D dorian",
// "F# harmonic minor") and combined "chord; scale" texts and prints, one line
// each, what the parsers make of them, separated by tabs:
//   scale     the full name, root, mask, the compact scale's JSON and the
//             full scale's JSON
//   combined  the combined text as the library writes it, "chord" and the
//             compact chord's JSON, then the scale's fields as above
//   --json    only the full scale's JSON, as `tessaloom scale --json` prints it
#include <iostream>
#include <string>
#include <tuple>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/scale_parser.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CChordLite;
using tessaloom::CScaleHeavy;
using tessaloom::CScaleLite;
using tessaloom::CurrentChordNamePrefs;

void PrintScaleText(const std::string& text, bool jsonOnly) {
  const bool combined = text.find(';') != std::string::npos;
  CChordLite chord;
  CScaleLite scale;
  if (combined) {
    std::tie(chord, scale) = tessaloom::ChordAndScaleFromString(text, CurrentChordNamePrefs);
  } else {
    scale = CScaleLite(text, CurrentChordNamePrefs);
  }
  const CScaleHeavy full(scale.mRootKeyEnh, scale.mSemitones);
  if (!jsonOnly) {
    if (combined) {
      std::cout << tessaloom::ChordAndScaleToString(chord, scale, CurrentChordNamePrefs) << "\tchord "
                << JsonText(chord) << '\t';
    } else {
      std::cout << full.FullName(CurrentChordNamePrefs) << '\t';
    }
    std::cout << "root " << KeyText(scale.mRootKeyEnh) << "\tmask " << MaskText(scale.mSemitones) << '\t'
              << JsonText(scale) << '\t';
  }
  std::cout << JsonText(full) << '\n';
}

}  // namespace

int RunParseScale(const Args& args) {
  bool json = false;
  Args texts;
  if (!ReadJsonOptionAndTexts(args, json, texts)) return Usage();
  for (const std::string& text : texts) PrintScaleText(text, json);
  return 0;
}

}  // namespace tessaloom_cli
