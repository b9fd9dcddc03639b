// `tessaloom function CHORD KEY`: the chord symbol measured against the key
// signature named KEY ("C", "Am", "Eb minor"), one labelled line each:
//   in-key true|false   the chord belongs to the key
//   closeness N         how close it sits to the key
//   code N              its harmonic function (-1: none)
//   letters LABEL       the function in function letters
//   roman LABEL         the function in Roman numerals
#include <iostream>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_parser.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

int RunFunction(const Args& args) {
  if (args.size() != 2) return Usage();
  const tessaloom::CChordNamePrefs& prefs = tessaloom::CurrentChordNamePrefs;
  const tessaloom::CChordHeavy chord(args[0], prefs);
  tessaloom::CSignKeyHeavy key;
  tessaloom::SetFromString(args[1], key, prefs);
  tessaloom::CChordNamePrefs letters = prefs;
  letters.mFunctionLetters = 1;
  tessaloom::CChordNamePrefs roman = prefs;
  roman.mFunctionLetters = 0;
  std::cout << "in-key " << (chord.IsInSignKeyRegardlessOfEnh(key) ? "true" : "false") << '\n'
            << "closeness " << tessaloom::platform::IntText(chord.ClosenessToSignKey(key)) << '\n'
            << "code " << tessaloom::platform::IntText(chord.HarmFuncIn(key)) << '\n'
            << "letters " << chord.HarmFuncName(key, letters) << '\n'
            << "roman " << chord.HarmFuncName(key, roman) << '\n';
  return 0;
}

}  // namespace tessaloom_cli
