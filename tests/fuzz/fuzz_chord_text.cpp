// Reads arbitrary bytes as a chord-symbol text, with the library's settings
// and with settings the first bytes choose (separator, lengths, tokens), and
// searches the chords for repeated sequences: every read ends with finite
// positions in order, an end marker after the last chord, and copies with
// sound bar counts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tests/fuzz/harmony_input_checks.h"

namespace {

using namespace tessaloom;
using fuzz_harmony_inputs::Check;

void Read(std::string_view text, TChordStringParse const& settings) {
  const CHarmAnlsChords chords = ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings);
  fuzz_harmony_inputs::CheckOrdered(chords);
  if (!chords.empty()) {
    Check(chords.size() >= 2 && chords.back().IsUndef());
    Check(chords.back().mPosition >= chords[chords.size() - 2].mPosition);
  }
  for (CHarmAnlsChordWithPos const& c : chords) {
    Check(c.mRootDistToHarmCenter == -1 && c.mBassDistToHarmCenter == -1);
  }
  // As many chords as the token list joined the plain way holds chord tokens.
  if (std::isfinite(settings.mBarLength) && settings.mBarLength > 0 && std::isfinite(settings.mChordLength) &&
      settings.mChordLength >= 0 && settings.mChordLength < 1e300 && !text.empty()) {
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    std::string plain;
    for (char c : rest) {
      if (c != '{' && c != '}') plain += c;
    }
    std::vector<std::string> tokens = settings.mSeparatorRegex.Split(plain);
    for (std::string& t : tokens) t.erase(0, std::min(t.find_first_not_of('-'), t.size()));
    ParseStringIntoHarmAnlsChords::_CorrectTokenizationOf(tokens, settings);
    std::size_t chord_tokens = 0;
    for (std::string const& t : tokens) {
      const auto in = [&t](std::vector<std::string> const& list) {
        return std::find(list.begin(), list.end(), t) != list.end();
      };
      if (!t.empty() && !in(settings.mBarTokens) && !in(settings.mHoldTokens)) ++chord_tokens;
    }
    Check(chords.size() == (chord_tokens == 0 ? 0 : chord_tokens + 1));
  }
  // The search is quadratic in equal chords: the inputs stay small.
  if (chords.size() <= 2048) fuzz_harmony_inputs::CheckCopies(chords);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes, TChordStringParse{});
  if (size < 4) return 0;
  // Settings from the first four bytes, the text after them.
  TChordStringParse settings;
  static const char* const kSeparators[] = {"\\s+", ",", " +", "[|,]", "\\s", ";+"};
  settings.mSeparatorRegex = kSeparators[static_cast<unsigned char>(bytes[0]) % 6];
  static const double kLengths[] = {4.0, 3.0, 0.5, 0.1, 0.0, -1.0, 1e300, 1e-300};
  settings.mBarLength = kLengths[static_cast<unsigned char>(bytes[1]) % 8];
  settings.mChordLength = kLengths[static_cast<unsigned char>(bytes[2]) % 8];
  if (bytes[3] & 1) settings.mBarTokens.push_back("||");
  if (bytes[3] & 2) settings.mHoldTokens = {"%", "ma"};
  // The std::regex separators recurse per character of a match: texts of a
  // few kilobytes keep their stack use small.
  const std::string_view text = bytes.substr(4, 4096);
  Read(text, settings);
  return 0;
}
