// Feeds arbitrary interval lists, masks, patterns and indices through the
// interval-set, mask and pattern operations and checks their invariants:
// every result is in range or the no-result value, and nothing is undefined
// (the build runs with ASan and UBSan).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/semitones.h"
#include "tessaloom/theory/semitones_match.h"
#include "tests/fuzz/byte_input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;

class Input : public fuzz::ByteInput {
 public:
  using ByteInput::ByteInput;
  // Favours indices near the 12 semitones: 220 of the 256 selector values give 0 to 15, so both
  // valid indices and ones just past the end come up often. The other 36 take a full unsigned
  // long. Selector 219 followed by byte 30 gives 30 % 16 = 14.
  unsigned long TakeIndex() {
    const auto selector = Take<uint8_t>();
    if (selector < 220) return Take<uint8_t>() % 16;
    return Take<unsigned long>();
  }
};

using fuzz_support::Check;

// The C string form holds at most 1022 characters and must be the beginning of the full text: a
// text of 1500 characters has to come back as its first 1022.
void CheckTraceStr(const char* text, const std::string& full) {
  Check(std::strlen(text) == (full.size() < 1022 ? full.size() : 1022));
  Check(full.compare(0, std::strlen(text), text) == 0);
}

void FuzzIntvlSet(Input& in) {
  int v[8];
  for (int& x : v) x = in.TakeInt();

  const CIntvlSet listed(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  Check(listed.size() <= 8 && listed.mWrapIntvl == 24);
  for (int x : listed) Check(x >= 0 && x <= 127);
  // Must hold even when some of the eight values lie outside 0..127 and so cannot be in the list.
  Check(listed.HasIntvls(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));

  CIntvlSet set{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  // From here the wrap interval is arbitrary, so the checks below compare with set.mWrapIntvl
  // where the set's own value has to survive.
  set.SetWrapIntvl(in.TakeInt());
  const int probe = in.TakeInt();
  (void)set.HasIntvl(probe);
  (void)set.HasIntvlInAnyOctave(probe);
  (void)set.HasExactTheseIntvls(v[0], v[1], v[2], v[3], -1);
  (void)set.HasExactlyTheseIntvlsInAnyOctave(v[4], v[5], v[6], v[7]);
  (void)set.HasOtherStackedThirdsOptionThan(probe);
  // A lone -1 asks for no intervals at all, which only an empty set answers with true.
  Check(set.HasExactTheseIntvls(-1) == set.empty());

  const unsigned long index = in.TakeIndex();
  if (index >= set.size()) Check(set.Intvl(index) == CIntvlSet::kUndefIntvl);

  const CIntvlSet inversion = set.Inversion(in.TakeIndex());
  // With two or more intervals the inversion has the wrap interval 24, whatever the set carried. A
  // smaller set comes back unchanged, its own wrap interval included.
  if (set.size() >= 2) {
    Check(inversion.mWrapIntvl == 24 && inversion.size() <= set.size());
    for (int x : inversion) Check(x >= 0);
  } else {
    Check(inversion == set && inversion.mWrapIntvl == set.mWrapIntvl);
  }

  CIntvlSet erased = set;
  erased.EraseIntvlInAnyOct(probe);
  Check(erased.size() <= set.size());
  // Only a probe up to the wrap interval has to be gone afterwards; above it nothing is required.
  if (probe <= set.mWrapIntvl) Check(!erased.HasIntvl(probe));

  const CSemitones mask = set.ToSemitones();
  Check((mask.Word() & ~CSemitones::kProperBits) == 0);
  Check(mask.size() <= set.size());

  CheckTraceStr(set.TraceStr(), set.TraceString());
}

void FuzzSemitones(Input& in) {
  // All 64 bits are arbitrary, so the operations also meet masks with bits outside kProperBits.
  CSemitones mask(in.Take<uint64_t>());
  const unsigned long ix = in.TakeIndex();
  const auto dir = static_cast<TQuantizeDirection>(in.Take<uint8_t>() % 6);
  const auto wrap = static_cast<TWrapAtOctave>(in.Take<uint8_t>() % 3);

  // The result is a signed step from ix to an active semitone, not the semitone itself.
  const int r = mask.QuantizeToActiveSemitonesAsIntvl(ix, {dir, wrap});
  if (r != CSemitones::kNoIntvl) {
    Check(ix < 12 && r >= -11 && r <= 11);
    // Adding 12 keeps the dividend from going negative: index 2 with step -3 gives (2 - 3 + 12) %
    // 12 = 11, which must be active. With TWrapAtOctave_Yes that step is not allowed, since 2 - 3
    // leaves 0..11.
    Check(mask.HasIntvl(static_cast<int>((static_cast<long>(ix) + r + 12) % 12)));
    if (wrap == TWrapAtOctave_Yes) Check(static_cast<long>(ix) + r >= 0 && static_cast<long>(ix) + r <= 11);
  }
  const unsigned long index = mask.QuantizeToActiveSemitonwAsIndex(ix, dir);
  // An index may come back as it was, even one above 11; a changed one must be a valid semitone.
  Check(index == ix || index <= 11);
  for (const TIntvlAndAbsDist d : {mask._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(ix),
                                   mask._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(ix)}) {
    // The pair -129 and INT_MAX together means no result; half of it does not pass.
    Check((d.mIntvl == -129 && d.mAbsDist == INT_MAX) || (d.mAbsDist >= 0 && d.mAbsDist <= 11));
  }

  std::vector<bool> flags;
  mask.ToVectorBool(flags);
  Check(flags.size() == 12);
  const CIntvlSet set = mask.IntvlSet();
  Check(set.mWrapIntvl == 12 && set.size() <= 12);

  std::ostringstream json;
  mask.AppendJSONString(json);
  Check(json.str().size() == 25);
  CheckTraceStr(mask.TraceStr(), mask.TraceString());

  // The rotation works in place, so the old word is kept to show that an index of 12 or more
  // changes nothing, not even bits outside kProperBits.
  const uint64_t before = mask.Word();
  mask.RotateRootToIx(ix);
  if (ix >= 12) {
    Check(mask.Word() == before);
  } else {
    Check((mask.Word() & ~CSemitones::kProperBits) == 0);
  }
  mask.SetSemitone(in.TakeIndex(), in.Take<uint8_t>() & 1);
  mask.AddIntvl(in.TakeInt());
  mask.EraseIntvl(in.TakeInt());
  Check(CSemitones::SemitoneIxFromIntvl(in.TakeInt()) < 12);
}

void FuzzMatch(Input& in) {
  TSemiMatch rules[12];
  for (TSemiMatch& rule : rules) {
    // Bytes below 240 give the values 0 to 2, as 239 % 3 = 2. The other 16 cast a raw 32-bit
    // number, so the match also meets rules outside that range.
    const auto b = in.Take<uint8_t>();
    rule = static_cast<TSemiMatch>(b < 240 ? b % 3 : in.Take<int32_t>());
  }
  CSemitonesMatch match(rules[0], rules[1], rules[2], rules[3], rules[4], rules[5], rules[6], rules[7], rules[8],
                        rules[9], rules[10], rules[11]);
  // The length becomes 0 to 15, so matches shorter and longer than the 12 semitones are tried.
  match.resize(in.Take<uint8_t>() % 16);
  const CSemitones mask(in.Take<uint64_t>());
  (void)match.Matches(mask);
  const unsigned long ix = in.TakeIndex();
  match.SetSemitone(ix, rules[0]);
  const TSemiMatch rule = match.Semitone(ix);
  // A match with fewer than 12 rules must answer TSemiMatch_Any at every index, even straight
  // after SetSemitone; a longer one must do so above index 12.
  if (ix > 12 || match.size() < 12) Check(rule == TSemiMatch_Any);

  CSemitonesMatches list;
  list.push_back(match);
  list.push_back(CSemitonesMatch{in.TakeIndex(), in.TakeIndex()});
  (void)list.Matches(mask);
  CheckTraceStr(match.TraceStr(), match.TraceString());
  CheckTraceStr(list.TraceStr(), list.TraceString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Each turn uses up at least its selector byte, and one input can run many operations in a row.
  while (!in.Empty()) {
    switch (in.Take<uint8_t>() % 3) {
      case 0:
        FuzzIntvlSet(in);
        break;
      case 1:
        FuzzSemitones(in);
        break;
      default:
        FuzzMatch(in);
        break;
    }
  }
  return 0;
}
