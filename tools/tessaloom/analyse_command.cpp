// `tessaloom analyse [--algo N] [--] CHORD...`: the harmonic analysis of a
// chord sequence, as a host makes it. Each CHORD is read by the chord-name
// parser and stands at beat k (0, 1, 2, ...); the sequence is analysed
// without key signatures with the centre search N (1 tonic progressions,
// the default; 2 cadence progressions; 3 centre weighting; any other
// integer none) and the result's JSON is printed, then a new-line.
//   --algo N          the centre search; N must be an integer
//   --text FILE       in place of CHORDs: the chord-symbol text of FILE, as
//                     the library's file entry reads it (always with the
//                     tonic progressions, so --algo is a usage error)
//   --musicxml FILE   in place of CHORDs: the chord symbols of a MusicXML
//                     file (plain or .mxl) with its key signatures
//   --                ends the options, so that symbols such as "-7" can be
//                     passed
// A file that cannot be read whole: the analysis of what was read is
// printed, one line on stderr, exit status 1.
#include <iostream>
#include <optional>
#include <string>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/platform/error.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

int RunAnalyse(const Args& args) {
  int algo = tessaloom::CHarmonicAnalyse::TAnalyse_TonicProgressions;
  bool algo_given = false;
  std::string text_file, musicxml_file;
  tessaloom::CHarmAnlsChords chords;
  const auto option = [&](std::size_t& i) {
    const std::string& arg = args[i];
    if (arg == "--algo") {
      const std::optional<int> n = i + 1 < args.size() ? WholeInt(args[++i]) : std::nullopt;
      if (!n) return false;
      algo = *n;
      algo_given = true;
    } else if ((arg == "--text" || arg == "--musicxml") && i + 1 < args.size() && text_file.empty() &&
               musicxml_file.empty()) {
      (arg == "--text" ? text_file : musicxml_file) = args[++i];
    } else {
      return false;
    }
    return true;
  };
  const auto chord = [&](const std::string& arg) {
    const double beat = static_cast<double>(chords.size());
    chords.push_back({tessaloom::CChordLite(arg, tessaloom::CurrentChordNamePrefs), beat});
  };
  if (!ReadOptionsAndTexts(args, option, chord)) return Usage();
  const bool from_file = !text_file.empty() || !musicxml_file.empty();
  if (from_file && !chords.empty()) return Usage();
  // The text file entry always analyses with the tonic progressions.
  if (!text_file.empty() && algo_given) return Usage();

  tessaloom::CHarmonicAnalyse analyser;
  const auto kind = static_cast<tessaloom::CHarmonicAnalyse::TAnalyse>(algo);
  bool read = true;
  tessaloom::platform::Error error;
  if (!text_file.empty()) {
    read = analyser.AnalyseFromChordStringFile(text_file, {}, kind, tessaloom::TChordStringParse());
    error.description = "cannot read the file";
  } else if (!musicxml_file.empty()) {
    read = analyser.AnalyseFromMusicXMLFile(musicxml_file, kind, &error);
  } else {
    analyser.AnalyseFromChords(chords, {}, kind);
  }
  analyser.AppendJSONString(std::cout) << '\n';
  if (!read) {
    std::cerr << "tessaloom analyse: " << (text_file.empty() ? musicxml_file : text_file) << ": "
              << error.description << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tessaloom_cli
