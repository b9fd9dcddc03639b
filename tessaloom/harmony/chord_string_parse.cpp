#include "tessaloom/harmony/chord_string_parse.h"

#include <algorithm>
#include <cmath>

#include "tessaloom/harmony/bar_count.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_parser.h"

namespace tessaloom {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsOneOf(std::string_view token, std::vector<std::string> const& tokens) {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

bool IsChordToken(std::string_view token, TChordStringParse const& settings) {
  return !token.empty() && !IsOneOf(token, settings.mBarTokens) && !IsOneOf(token, settings.mHoldTokens);
}

// The join rule of the "ma" tokens: a chord token that begins with "ma" is
// joined onto the chord token before it ("C maj7" is Cmaj7). Shared by the
// list form and the streaming reader.
bool JoinsOnto(std::string_view before, std::string_view token, TChordStringParse const& settings) {
  return token.starts_with("ma") && IsChordToken(before, settings) && IsChordToken(token, settings);
}

// The next bar line at or after p; p itself when it lies within 1e-9 bars
// of a bar line (sums of short chord lengths drift off the line).
double NextBarLine(double p, double barLength) {
  return std::ceil(harmony_internal::BarCount(p, barLength)) * barLength;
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
  ForEachToken(text, [&tokens](std::string_view token) { tokens.emplace_back(token); });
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
    if (JoinsOnto(joined.back(), token, settings)) {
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

namespace {

// The walk over the tokens, fed one token at a time after the "ma" tokens
// are joined: the position, and the chords read.
class ChordWalk {
 public:
  explicit ChordWalk(TChordStringParse const& settings) : settings_(settings) {}

  // False once a position would pass the largest double: the walk is over.
  bool Step(std::string_view token) {
    if (token.empty()) return true;
    double next = 0.0;
    if (IsOneOf(token, settings_.mBarTokens)) {
      // Never back before the last chord, whatever the drift.
      next = std::max(NextBarLine(p_, settings_.mBarLength), last_chord_);
    } else if (IsOneOf(token, settings_.mHoldTokens)) {
      next = p_ + settings_.mChordLength;
    } else {
      CChordLite chord;
      SetFromString(token, chord, settings_.mChordNamePrefs);
      chords_.push_back({chord, p_});
      last_chord_ = p_;
      next = p_ + settings_.mChordLength;
    }
    if (!std::isfinite(next)) return false;
    p_ = next;
    return true;
  }

  void Reserve(std::size_t n) { chords_.reserve(n); }

  CHarmAnlsChords Finish() {
    if (!chords_.empty()) chords_.push_back({CHarmAnlsChord_Undef, p_});
    return std::move(chords_);
  }

 private:
  TChordStringParse const& settings_;
  CHarmAnlsChords chords_;
  double p_ = 0.0;
  double last_chord_ = 0.0;
};

}  // namespace

CHarmAnlsChords ParseStringIntoHarmAnlsChords::ParseIntoChords(std::string_view text,
                                                               TChordStringParse const& settings) {
  const double bar = settings.mBarLength;
  const double step = settings.mChordLength;
  if (text.empty() || !std::isfinite(bar) || bar <= 0.0 || !std::isfinite(step) || step < 0.0) return {};

  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::string without_braces;
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == '{' || c == '}'; })) {
    without_braces.reserve(text.size());
    for (char c : text) {
      if (c != '{' && c != '}') without_braces += c;
    }
    text = without_braces;
  }

  // Tokens as the separator gives them, each without its leading "-",
  // joined with the "ma" tokens after it, walked one by one: the same as
  // _CorrectTokenizationOf on the whole list, without a list of copies.
  ChordWalk walk(settings);
  // A chord token and its separator take two characters at least; most
  // texts hold fewer chords, so an eighth of the length is reserved.
  walk.Reserve(text.size() / 8 + 1);
  std::string joined;      // the last token when "ma" tokens were joined onto it
  std::string_view last;   // the last token (a view into `joined` once joined)
  bool have_last = false;
  bool going = true;
  const auto take = [&](std::string_view token) {
    if (!going) return;
    const std::size_t dashes = token.find_first_not_of('-');
    token.remove_prefix(dashes == std::string_view::npos ? token.size() : dashes);
    if (have_last && JoinsOnto(last, token, settings)) {
      if (last.data() != joined.data()) joined.assign(last);
      joined.append(token);
      last = joined;
      return;
    }
    if (have_last) going = walk.Step(last);
    last = token;
    have_last = true;
  };
  settings.mSeparatorRegex.ForEachToken(text, take);
  if (have_last && going) walk.Step(last);
  return walk.Finish();
}

CHarmAnlsChords::CHarmAnlsChords(std::string_view text, TChordStringParse const& settings)
    : CHarmAnlsChords(ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings)) {}

void CHarmAnlsChords::ParseStringIntoChords(std::string_view text, TChordStringParse const& settings) {
  *this = ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings);
}

}  // namespace tessaloom
