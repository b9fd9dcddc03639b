#include "tessaloom/harmony/chord_string_parse.h"

#include <algorithm>
#include <cmath>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_parser.h"

namespace tessaloom {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The characters of \s in the ASCII range.
bool IsSeparatorSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsOneOf(std::string const& token, std::vector<std::string> const& tokens) {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

bool IsChordToken(std::string const& token, TChordStringParse const& settings) {
  return !token.empty() && !IsOneOf(token, settings.mBarTokens) && !IsOneOf(token, settings.mHoldTokens);
}

bool StartsWithMa(std::string const& token) { return token.size() >= 2 && token[0] == 'm' && token[1] == 'a'; }

// The next bar line at or after p; p itself when it lies within 1e-9 bars
// of a bar line (sums of short chord lengths drift off the line).
double NextBarLine(double p, double barLength) {
  const double bars = p / barLength;
  const double nearest = std::round(bars);
  if (std::fabs(bars - nearest) <= 1e-9) return nearest * barLength;
  return std::ceil(bars) * barLength;
}

}  // namespace

TSeparatorRegex::TSeparatorRegex(std::string pattern) : mPattern(std::move(pattern)) {
  if (mPattern == kWhiteSpaceRuns) return;
  try {
    mRegex = std::make_shared<const std::regex>(mPattern, std::regex::ECMAScript);
  } catch (std::regex_error const&) {
    mValid = false;
  }
}

std::vector<std::string> TSeparatorRegex::Split(std::string_view text) const {
  std::vector<std::string> tokens;
  std::size_t rest = 0;  // start of the text after the last match
  bool matched = false;
  if (mPattern == kWhiteSpaceRuns) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (!IsSeparatorSpace(text[i])) {
        ++i;
        continue;
      }
      tokens.emplace_back(text.substr(rest, i - rest));
      while (i < text.size() && IsSeparatorSpace(text[i])) ++i;
      rest = i;
      matched = true;
    }
  } else if (mRegex != nullptr) {
    const char* const begin = text.data();
    const char* const end = text.data() + text.size();
    for (std::cregex_iterator it(begin, end, *mRegex), last; it != last; ++it) {
      const std::size_t at = static_cast<std::size_t>(it->position(0));
      tokens.emplace_back(text.substr(rest, at - rest));
      rest = at + static_cast<std::size_t>(it->length(0));
      matched = true;
    }
  }
  if (!matched) return {std::string(text)};
  if (rest < text.size()) tokens.emplace_back(text.substr(rest));
  return tokens;
}

void ParseStringIntoHarmAnlsChords::_CorrectTokenizationOf(std::vector<std::string>& tokens,
                                                           TChordStringParse const& settings) {
  if (tokens.empty()) return;
  // Built anew rather than erased in place, so long runs of "ma" tokens
  // stay linear.
  std::vector<std::string> joined;
  joined.reserve(tokens.size());
  joined.push_back(std::move(tokens.front()));
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    std::string& token = tokens[i];
    if (StartsWithMa(token) && IsChordToken(joined.back(), settings) && IsChordToken(token, settings)) {
      joined.back() += token;
    } else {
      joined.push_back(std::move(token));
    }
  }
  tokens = std::move(joined);
}

void ParseStringIntoHarmAnlsChords::_CorrectTokenizationOf(std::vector<std::string>& tokens) {
  static const TChordStringParse library_settings;
  _CorrectTokenizationOf(tokens, library_settings);
}

CHarmAnlsChords ParseStringIntoHarmAnlsChords::ParseIntoChords(std::string_view text,
                                                               TChordStringParse const& settings) {
  CHarmAnlsChords chords;
  const double bar = settings.mBarLength;
  const double step = settings.mChordLength;
  if (text.empty() || !std::isfinite(bar) || bar <= 0.0 || !std::isfinite(step) || step < 0.0) return chords;

  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::string copy;
  copy.reserve(text.size());
  for (char c : text) {
    if (c != '{' && c != '}') copy += c;
  }
  std::vector<std::string> tokens = settings.mSeparatorRegex.Split(copy);
  for (std::string& token : tokens) {
    const std::size_t dashes = token.find_first_not_of('-');
    token.erase(0, dashes == std::string::npos ? token.size() : dashes);
  }
  _CorrectTokenizationOf(tokens, settings);

  double p = 0.0;
  double last_chord = 0.0;
  for (std::string const& token : tokens) {
    if (token.empty()) continue;
    double next = 0.0;
    if (IsOneOf(token, settings.mBarTokens)) {
      // Never back before the last chord, whatever the drift.
      next = std::max(NextBarLine(p, bar), last_chord);
    } else if (IsOneOf(token, settings.mHoldTokens)) {
      next = p + step;
    } else {
      CChordLite chord;
      SetFromString(token, chord, settings.mChordNamePrefs);
      chords.push_back({chord, p});
      last_chord = p;
      next = p + step;
    }
    if (!std::isfinite(next)) break;
    p = next;
  }
  if (!chords.empty()) chords.push_back({CHarmAnlsChord_Undef, p});
  return chords;
}

CHarmAnlsChords::CHarmAnlsChords(std::string_view text, TChordStringParse const& settings)
    : CHarmAnlsChords(ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings)) {}

void CHarmAnlsChords::ParseStringIntoChords(std::string_view text, TChordStringParse const& settings) {
  *this = ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings);
}

}  // namespace tessaloom
