// `tessaloom analyse [--algo N] [--] CHORD...`: the harmonic analysis of a
// chord sequence, as a host makes it. Each CHORD is read by the chord-name
// parser and stands at beat k (0, 1, 2, ...); the sequence is analysed
// without key signatures with the centre search N (1 tonic progressions,
// the default; 2 cadence progressions; 3 centre weighting; any other
// integer none) and the result's JSON is printed, then a new-line.
//   --algo N  the centre search; N must be an integer
//   --        ends the options, so that symbols such as "-7" can be passed
#include <climits>
#include <iostream>
#include <string>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

// The whole text as a decimal integer of 32 bits: a sign, then digits only.
bool ReadAlgo(const std::string& text, int& algo) {
  const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  const auto value = tessaloom::platform::ParseLeadingInteger(text);
  if (!value || *value < INT_MIN || *value > INT_MAX) return false;
  algo = static_cast<int>(*value);
  return true;
}

}  // namespace

int RunAnalyse(const Args& args) {
  int algo = tessaloom::CHarmonicAnalyse::TAnalyse_TonicProgressions;
  bool options = true;
  tessaloom::CHarmAnlsChords chords;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--algo") {
      if (i + 1 == args.size() || !ReadAlgo(args[++i], algo)) return Usage();
    } else if (options && arg.starts_with('-')) {
      return Usage();
    } else {
      chords.push_back(
          {tessaloom::CChordLite(arg, tessaloom::CurrentChordNamePrefs), static_cast<double>(chords.size())});
    }
  }
  tessaloom::CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(chords, {}, static_cast<tessaloom::CHarmonicAnalyse::TAnalyse>(algo));
  analyser.AppendJSONString(std::cout) << '\n';
  return 0;
}

}  // namespace tessaloom_cli
