// Analyses any chord list: the first byte chooses two centre searches (0..3)
// and up to three key signatures (two bytes each: root and spelling, kind and
// position, undefined or -8..23); the rest is tokens separated by '|', each a step byte (how far
// after the last chord the chord stands: 0 for the same position, NaN and the
// infinities for the bytes 0xFD..0xFF) and a chord symbol for the parser.
// The list is analysed, checked, analysed again on the result with the second
// search and checked again: every search ends and every result holds the
// invariants of tests/harmony/analysis_invariants.h.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tests/harmony/analysis_invariants.h"

namespace {

using namespace tessaloom;

// Bounded so that one input stays quick; longer lists add nothing new.
constexpr std::size_t kMaxChords = 400;

double Step(unsigned char code) {
  switch (code) {
    case 0xFD:
      return std::numeric_limits<double>::quiet_NaN();
    case 0xFE:
      return std::numeric_limits<double>::infinity();
    case 0xFF:
      return -std::numeric_limits<double>::infinity();
  }
  return (code % 8) * 0.5;
}

CHarmAnlsSignKey SignKey(unsigned char a, unsigned char b) {
  static constexpr CKeyEnh kRoots[16] = {CKeyEnh_C,   CKeyEnh_Db, CKeyEnh_D,   CKeyEnh_Eb,   CKeyEnh_E,  CKeyEnh_F,
                                         CKeyEnh_Fis, CKeyEnh_G,  CKeyEnh_Ab,  CKeyEnh_A,    CKeyEnh_Bb, CKeyEnh_B,
                                         CKeyEnh_Cis, CKeyEnh_Gb, CKeyEnh_Bis, CKeyEnh_Undef};
  const double position = (b & 0x80) ? -DBL_MAX : static_cast<double>(b & 0x1F) - 8;
  return CHarmAnlsSignKey(-DBL_MAX, position, CSignKeyLite(kRoots[a % 16], static_cast<TSignKeyType>((b >> 5) % 3)));
}

void Check(CHarmonicAnalyse const& analyser, CHarmAnlsChords const& chords) {
  if (!analysis_invariants::Violation(analyser, chords).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned char head = data[0];
  const auto first = static_cast<CHarmonicAnalyse::TAnalyse>(head & 3);
  const auto second = static_cast<CHarmonicAnalyse::TAnalyse>((head >> 2) & 3);
  std::size_t at = 1;
  CHarmAnlsSignKeys signKeys;
  for (int k = (head >> 4) & 3; k > 0 && at + 1 < size; --k, at += 2)
    signKeys.push_back(SignKey(data[at], data[at + 1]));

  CHarmAnlsChords chords;
  const std::string_view rest(reinterpret_cast<const char*>(data) + at, size - at);
  double position = 0;
  for (std::size_t begin = 0; begin < rest.size() && chords.size() < kMaxChords;) {
    const std::size_t end = std::min(rest.find('|', begin), rest.size());
    const std::string_view token = rest.substr(begin, end - begin);
    begin = end + 1;
    if (token.empty()) continue;
    const double step = Step(static_cast<unsigned char>(token[0]));
    const double onset = std::isfinite(step) ? (position += step) : step;
    chords.push_back({CChordLite(token.substr(1), CurrentChordNamePrefs), onset});
  }

  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(chords, signKeys, first);
  Check(analyser, chords);
  analyser.Analyse(second);
  Check(analyser, chords);
  return 0;
}
