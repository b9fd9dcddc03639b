// Chord-symbol text: a chord chart typed as text, chord symbols separated by
// white space with bar lines and hold marks that place them in time, read
// into the analysis chord list.
//
//   CHarmAnlsChords chords("C . . . | F . G .", TChordStringParse{});
//   // C at 0, F at 4, G at 6, and the undefined end marker at 8
//
// With the library's own settings (a default TChordStringParse): tokens are
// separated by runs of white space, 4 beats to the bar, 1 beat per chord or
// hold token, "|" a bar line, "." a hold, chords read by the chord-name
// parser under the default name preferences.
//
// The reading:
// - a leading UTF-8 byte order mark is skipped; every "{" and "}" is
//   deleted, and the "-" characters a token begins with ("C - F" is C then
//   F; "C-7" stays the minor seventh chord);
// - a token beginning with "ma" is joined onto a chord token before it
//   ("C maj7" is Cmaj7; "C | maj7" keeps its bar line);
// - a bar token moves the position to the next bar line (a position within
//   1e-9 bars of one counts as on it), a hold token adds a chord length, any
//   other token is a chord (one without a note letter has no root) that
//   takes a chord length;
// - after the last chord comes the undefined end marker; a text without
//   chords gives an empty list, as do a bar length that is not above 0, a
//   negative chord length and lengths that are no finite numbers. The walk
//   stops where a position would pass the largest double.
#ifndef TESSALOOM_HARMONY_CHORD_STRING_PARSE_H_
#define TESSALOOM_HARMONY_CHORD_STRING_PARSE_H_

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {

// The token separator: an ECMAScript regular expression that keeps its
// pattern text. The pattern \s+ (the library's) is matched by hand, as runs
// of space, \t, \n, \v, \f and \r, so it never depends on a locale or on the
// regular-expression engine's limits; any other pattern is searched with
// std::regex. A pattern std::regex refuses matches nothing.
class TSeparatorRegex {
 public:
  static constexpr std::string_view kWhiteSpaceRuns = "\\s+";

  TSeparatorRegex() : TSeparatorRegex(std::string(kWhiteSpaceRuns)) {}
  TSeparatorRegex(std::string pattern);  // NOLINT: a pattern text converts
  TSeparatorRegex(char const* pattern) : TSeparatorRegex(std::string(pattern != nullptr ? pattern : "")) {}

  std::string const& Pattern() const { return mPattern; }
  // Whether std::regex accepted the pattern (always for \s+).
  bool IsValid() const { return mValid; }

  // The pieces of text between matches: one per match (empty ones too),
  // then the rest when it is not empty; a text without match is one token.
  std::vector<std::string> Split(std::string_view text) const;
  // The same pieces, handed to `take(std::string_view)` in order; the views
  // point into `text`.
  template <class Take>
  void ForEachToken(std::string_view text, Take&& take) const;

 private:
  std::string mPattern;
  // Null for \s+ and for a refused pattern.
  std::shared_ptr<const std::regex> mRegex;
  bool mValid = true;
};

template <class Take>
void TSeparatorRegex::ForEachToken(std::string_view text, Take&& take) const {
  std::size_t rest = 0;  // start of the text after the last match
  bool matched = false;
  if (mPattern == kWhiteSpaceRuns) {
    // \s in the ASCII range, no locale: space, \t, \n, \v, \f, \r.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < text.size()) {
      if (!space(text[i])) {
        ++i;
        continue;
      }
      take(text.substr(rest, i - rest));
      while (i < text.size() && space(text[i])) ++i;
      rest = i;
      matched = true;
    }
  } else if (mRegex != nullptr) {
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), *mRegex), last; it != last; ++it) {
      const std::size_t at = static_cast<std::size_t>(it->position(0));
      take(text.substr(rest, at - rest));
      rest = at + static_cast<std::size_t>(it->length(0));
      matched = true;
    }
  }
  if (!matched) {
    take(text);
  } else if (rest < text.size()) {
    take(text.substr(rest));
  }
}

// The settings of the text reader. A default record holds the library's own.
struct TChordStringParse {
  TSeparatorRegex mSeparatorRegex;
  // Beats per bar.
  double mBarLength = 4.0;
  // Beats of each chord and hold token.
  double mChordLength = 1.0;
  std::vector<std::string> mBarTokens{"|"};
  std::vector<std::string> mHoldTokens{"."};
  // Kept for hosts; the reader does not look at it.
  std::vector<std::string> mSlashTokens{"/"};
  // A record of its own, made with the default preferences: later changes
  // of the global preferences do not reach it.
  CChordNamePrefs mChordNamePrefs;
};

class ParseStringIntoHarmAnlsChords {
 public:
  // The chords of the text (see above); the text is not changed.
  static CHarmAnlsChords ParseIntoChords(std::string_view text, TChordStringParse const& settings);
  // Joins every token that begins with "ma" onto the chord token before it
  // (not the first token, nor an empty, bar or hold token, and never a bar
  // or hold token itself), then looks at the token after the joined one.
  static void _CorrectTokenizationOf(std::vector<std::string>& tokens, TChordStringParse const& settings);
  // The same with the library's bar and hold tokens.
  static void _CorrectTokenizationOf(std::vector<std::string>& tokens);
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_CHORD_STRING_PARSE_H_
