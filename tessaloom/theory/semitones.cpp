/*
 * Works on a mask in which bit k stands for semitone k above the root: it fills and compares masks
 * with interval sets, recognizes modal scales, moves an index to an active semitone and writes
 * masks as text. Quantization enters through QuantizeToActiveSemitonesAsIntvl, which settles the
 * simple cases and then chooses by octave wrap and direction. The walks to the left and right find
 * the nearest set bit by rotating the mask, and the closest variants compare the two results. The
 * exported modal lists are filled and destroyed by counted InitCSemitonesGlobals objects, so they
 * may be read only while one of these exists.
 */
#include "tessaloom/theory/semitones.h"

#include <algorithm>
#include <climits>
#include <new>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

// The huge distance makes a side that found nothing lose every comparison with a side that found
// something. When both sides fail, either choice yields kNoIntvl.
constexpr TIntvlAndAbsDist kNothingFound = {CSemitones::kNoIntvl, INT_MAX};

// In order these are major, dorian, phrygian, lydian, mixolydian, natural minor and locrian.
// Locrian, 0x56B, is in neither of the two lists below, so those together hold six of the seven.
constexpr CSemitones kModalAll[] = {CSemitones(0xAB5), CSemitones(0x6AD), CSemitones(0x5AB), CSemitones(0xAD5),
                                    CSemitones(0x6B5), CSemitones(0x5AD), CSemitones(0x56B)};
constexpr CSemitones kModalMajor[] = {CSemitones(0xAB5), CSemitones(0xAD5), CSemitones(0x6B5)};
constexpr CSemitones kModalMinor[] = {CSemitones(0x6AD), CSemitones(0x5AB), CSemitones(0x5AD)};

// Storage whose object InitCSemitonesGlobals constructs and destroys. It is
// constant-initialized, so the exported references below are bound before
// any code runs.
template <class T>
union LateStorage {
  // Making the plain char the active member allows constant initialization without building a
  // vector.
  constexpr LateStorage() : unused() {}
  // The empty destructor leaves the vector alone. Its lifetime is ended by ~InitCSemitonesGlobals,
  // and destroying it here as well would do so twice.
  ~LateStorage() {}
  char unused;
  T value;
};

constinit LateStorage<std::vector<CSemitones>> s_modalAll;
constinit LateStorage<std::vector<CSemitones>> s_modalMajor;
constinit LateStorage<std::vector<CSemitones>> s_modalMinor;
// The number of living InitCSemitonesGlobals objects: the step from 0 to 1 builds the lists, the
// step back to 0 destroys them.
constinit int s_initCount = 0;

template <std::size_t N>
bool IsOneOf(const CSemitones& mask, const CSemitones (&list)[N]) {
  return std::find(list, list + N, mask) != list + N;
}

// The proper bits of a mask rotated down so that bit `ix` becomes bit 0.
constexpr std::uint32_t RotatedDown(std::uint64_t word, unsigned long ix) {
  const auto bits = static_cast<std::uint32_t>(word & CSemitones::kProperBits);
  // The left shift brings the bits that fell off the bottom back in at the top. For 0xAB5 and ix 1
  // the parts are 0x55A and, after the cut to twelve bits, 0x800, together 0xD5A. Its lowest set
  // bit is 1, so the next active semitone above 1 is 2. ix must be 0..11, and the result can be
  // zero only when the mask has no proper bits.
  return ((bits >> ix) | (bits << (12 - ix))) & 0xFFFu;
}

constexpr int Magnitude(int intvl) { return intvl < 0 ? -intvl : intvl; }

}  // namespace

// Binding a reference needs only the address of the storage, so it is valid before the vector
// exists. The contents are not, until the first InitCSemitonesGlobals has run.
constinit const std::vector<CSemitones>& CSemitones_ScalesModalAll = s_modalAll.value;
constinit const std::vector<CSemitones>& CSemitones_ScalesModalMajor = s_modalMajor.value;
constinit const std::vector<CSemitones>& CSemitones_ScalesModalMinor = s_modalMinor.value;

InitCSemitonesGlobals::InitCSemitonesGlobals() {
  if (s_initCount++ != 0) return;
  // Placement new starts the vector's life inside the union's storage. Plain assignment would work
  // on a vector that was never constructed.
  new (&s_modalAll.value) std::vector<CSemitones>(std::begin(kModalAll), std::end(kModalAll));
  new (&s_modalMajor.value) std::vector<CSemitones>(std::begin(kModalMajor), std::end(kModalMajor));
  new (&s_modalMinor.value) std::vector<CSemitones>(std::begin(kModalMinor), std::end(kModalMinor));
}

InitCSemitonesGlobals::~InitCSemitonesGlobals() {
  // Only the last object to go destroys the lists, so objects destroyed earlier do not take them
  // from code that still uses them.
  if (--s_initCount != 0) return;
  s_modalAll.value.~vector();
  s_modalMajor.value.~vector();
  s_modalMinor.value.~vector();
}

void CSemitones::AddIntvls(const CIntvlSet& intvls) {
  for (int v : intvls) AddIntvl(v);
}

void CSemitones::EraseIntvls(const CIntvlSet& intvls) {
  for (int v : intvls) EraseIntvl(v);
}

void CSemitones::SetFromIntvlSet(const CIntvlSet& intvls) {
  // Without the reset the intervals would be added to the former mask instead of replacing it.
  Reset();
  AddIntvls(intvls);
}

bool CSemitones::HasTheseOrMoreIntvls(const CIntvlSet& intvls) const {
  // all_of is true for an empty range, so this line is what makes an empty set match no mask.
  if (intvls.empty()) return false;
  return std::all_of(intvls.begin(), intvls.end(), [this](int v) { return HasIntvl(v); });
}

bool CSemitones::HasExactlyTheseIntvls(const CIntvlSet& intvls) const {
  // Comparing the sizes first turns the one-way test below into an exact one: {0, 4, 7} is refused
  // by the four-note mask 0x491 although that mask holds all three.
  if (intvls.empty() || intvls.size() != size()) return false;
  return std::all_of(intvls.begin(), intvls.end(), [this](int v) { return HasIntvl(v); });
}

// These three tests compare the whole mask, with no rotation or subset test: 0xAB5 is modal, while
// the harmonic minor 0x9AD is not.
bool CSemitones::IsModalScale() const { return IsOneOf(*this, kModalAll); }
bool CSemitones::IsModalScaleMajor() const { return IsOneOf(*this, kModalMajor); }
bool CSemitones::IsModalScaleMinor() const { return IsOneOf(*this, kModalMinor); }

// Flag i becomes bit i, so {true, false, true} gives 5. Flags after the first 32 are ignored, and
// flag 31 lands on the sign bit and makes the result negative.
int CSemitones::VectorBoolToInt(const std::vector<bool>& flags) {
  std::uint32_t bits = 0;
  const std::size_t n = std::min<std::size_t>(flags.size(), 32);
  for (std::size_t i = 0; i < n; ++i) {
    if (flags[i]) bits |= std::uint32_t{1} << i;
  }
  return static_cast<int>(bits);
}

void CSemitones::ToVectorBool(std::vector<bool>& flags) const {
  flags.assign(12, false);
  // A mask with any bit outside the proper ones gives twelve false flags, not its lower twelve
  // bits. The vector has length 12 either way.
  if ((mWord & ~kProperBits) != 0) return;
  for (unsigned k = 0; k < 12; ++k) flags[k] = ((mWord >> k) & 1u) != 0;
}

CIntvlSet CSemitones::IntvlSet() const {
  CIntvlSet result;
  for (int k = 0; k < 12; ++k) {
    if (HasIntvl(k)) result.insert(k);
  }
  // The set is given the octave as its wrap interval, matching the twelve semitones it was read
  // from.
  result.mWrapIntvl = 12;
  return result;
}

void CIntvlSet::SetFromSemitones(const CSemitones& semitones) { *this = semitones.IntvlSet(); }

CSemitones CIntvlSet::ToSemitones() const {
  CSemitones result;
  result.SetFromIntvlSet(*this);
  return result;
}

// ---------------------------------------------------------------- quantization
// The walks are bit scans over the mask rotated to start at `ix`: the right
// walk is the lowest set bit of the mask rotated down by ix, the left walk the
// highest set bit of the mask rotated so that ix lands on bit 11.

TIntvlAndAbsDist CSemitones::_Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(unsigned long ix) const {
  if (ix >= 12) return kNothingFound;
  const std::uint32_t rotated = RotatedDown(mWord, ix);
  if (rotated == 0) return kNothingFound;
  const int dist = std::countr_zero(rotated);
  const int found = static_cast<int>((ix + static_cast<unsigned long>(dist)) % 12);
  // The interval stays inside the octave while the distance counts the steps walked. With 0x295
  // (0, 2, 4, 7, 9) and ix 10, the walk passes 11 and stops at 0: interval -10, distance 2.
  return {found - static_cast<int>(ix), dist};
}

TIntvlAndAbsDist CSemitones::_Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(unsigned long ix) const {
  if (ix >= 12) return kNothingFound;
  // Rotating by ix + 1 puts ix on bit 11 and its lower neighbour on bit 10, so the highest set bit
  // is the nearest on the left. The modulo turns the 12 that ix 11 would give into a rotation by
  // 0.
  const std::uint32_t rotated = RotatedDown(mWord, (ix + 1) % 12);
  if (rotated == 0) return kNothingFound;
  const int dist = 11 - (std::bit_width(rotated) - 1);
  const int found = static_cast<int>((ix + 12 - static_cast<unsigned long>(dist)) % 12);
  // With the mask 0x290 (4, 7, 9) and ix 1, semitone 9 lands on bit 7, so the distance is 4. The
  // walk went below 0, and the interval is therefore +8.
  return {found - static_cast<int>(ix), dist};
}

int CSemitones::_Quantize_WrapAtOctave_Yes_Closest(unsigned long ix, TQuantizeDirection direction) const {
  if (direction != TQuantizeDirection_ClosestPreferRight && direction != TQuantizeDirection_ClosestPreferLeft) {
    return kNoIntvl;
  }
  const TIntvlAndAbsDist left = _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(ix);
  const TIntvlAndAbsDist right = _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(ix);
  if (direction == TQuantizeDirection_ClosestPreferRight) {
    // The comparison is strict, so a tie goes to the preferred side. For 0x295 and ix 3, semitones
    // 2 and 4 are both one step away: this line gives +1, the one for the left preference -1.
    // Distances are compared, not intervals, because a wrapped interval is larger than the way
    // walked.
    return left.mAbsDist < right.mAbsDist ? left.mIntvl : right.mIntvl;
  }
  return left.mAbsDist > right.mAbsDist ? right.mIntvl : left.mIntvl;
}

int CSemitones::_Quantize_WrapAtOctave_Yes(unsigned long ix, TQuantizeDirection direction) const {
  switch (direction) {
    case TQuantizeDirection_ClosestPreferRight:
    case TQuantizeDirection_ClosestPreferLeft:
      return _Quantize_WrapAtOctave_Yes_Closest(ix, direction);
    case TQuantizeDirection_Right:
      return _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(ix).mIntvl;
    case TQuantizeDirection_Left:
      return _Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(ix).mIntvl;
  }
  // A direction value that matches no case ends here with no result.
  return kNoIntvl;
}

int CSemitones::_Quantize_WrapAtOctave_No_IntvlRight(unsigned long ix) const {
  if (ix >= 12) return kNoIntvl;
  const std::uint32_t rotated = RotatedDown(mWord, ix);
  if (rotated == 0) return kNoIntvl;
  // The distance is itself the interval, so the target may lie in the next octave: 0x295 with ix
  // 10 gives +2, semitone 12, where the wrapping walk gives -10.
  return std::countr_zero(rotated);
}

int CSemitones::_Quantize_WrapAtOctave_No_IntvlLeft(unsigned long ix) const {
  if (ix >= 12) return kNoIntvl;
  const std::uint32_t rotated = RotatedDown(mWord, (ix + 1) % 12);
  if (rotated == 0) return kNoIntvl;
  // The result is zero or negative and may reach into the octave below: 0x290 with ix 1 gives -4,
  // which is semitone 9 one octave lower.
  return (std::bit_width(rotated) - 1) - 11;
}

int CSemitones::_Quantize_WrapAtOctave_No_Closest(unsigned long ix, TQuantizeDirection direction) const {
  if (direction != TQuantizeDirection_ClosestPreferRight && direction != TQuantizeDirection_ClosestPreferLeft) {
    return kNoIntvl;
  }
  // A side that found nothing (-129) counts as 129 and so always loses.
  const int left = _Quantize_WrapAtOctave_No_IntvlLeft(ix);
  const int right = _Quantize_WrapAtOctave_No_IntvlRight(ix);
  if (direction == TQuantizeDirection_ClosestPreferRight) {
    // Intervals are signed here, so magnitudes are compared. As in the wrapping variant, a tie
    // goes to the preferred side.
    return Magnitude(left) < Magnitude(right) ? left : right;
  }
  return Magnitude(left) > Magnitude(right) ? right : left;
}

int CSemitones::_Quantize_WrapAtOctave_No(unsigned long ix, TQuantizeDirection direction) const {
  switch (direction) {
    case TQuantizeDirection_ClosestPreferRight:
    case TQuantizeDirection_ClosestPreferLeft:
      return _Quantize_WrapAtOctave_No_Closest(ix, direction);
    case TQuantizeDirection_Right:
      return _Quantize_WrapAtOctave_No_IntvlRight(ix);
    case TQuantizeDirection_Left:
      return _Quantize_WrapAtOctave_No_IntvlLeft(ix);
  }
  return kNoIntvl;
}

int CSemitones::QuantizeToActiveSemitonesAsIntvl(unsigned long ix, TQuantizeSemitonesOptions options) const {
  if (IsEmpty() || ix >= 12) return kNoIntvl;
  // An active index stays where it is. This comes before the options are looked at, so even an
  // unknown direction or wrap value gives 0 here.
  if (HasIntvl(static_cast<int>(ix))) return 0;
  switch (options.mWrapAtOctave) {
    case TWrapAtOctave_Yes:
      return _Quantize_WrapAtOctave_Yes(ix, options.mDirection);
    case TWrapAtOctave_No:
      return _Quantize_WrapAtOctave_No(ix, options.mDirection);
  }
  return kNoIntvl;
}

unsigned long CSemitones::QuantizeToActiveSemitonwAsIndex(unsigned long ix, TQuantizeDirection direction) const {
  // Wrapping keeps the target inside 0..11. For 0x295, ix 10 and the right direction the interval
  // is -10 and the index 0; without the wrap it would be 12, which the clamp below would turn into
  // 11.
  const int r = QuantizeToActiveSemitonesAsIntvl(ix, {direction, TWrapAtOctave_Yes});
  // With an empty mask, an index above 11 or an unknown direction the index comes back unchanged,
  // so the caller cannot tell this from an active semitone.
  if (r == kNoIntvl) return ix;
  // A result exists only for ix 0..11, so the sum stays small.
  const long index = static_cast<long>(ix) + r;
  return static_cast<unsigned long>(std::clamp(index, 0L, 11L));
}

// ---------------------------------------------------------------- text

std::ostream& CSemitones::AppendJSONString(std::ostream& os) const {
  // Two brackets, twelve digits and eleven commas take 25 of the 26 characters. The text is
  // written by length and needs no terminator.
  char text[2 + 12 * 2];
  std::size_t n = 0;
  text[n++] = '[';
  for (unsigned k = 0; k < 12; ++k) {
    if (k != 0) text[n++] = ',';
    text[n++] = ((mWord >> k) & 1u) != 0 ? '1' : '0';
  }
  text[n++] = ']';
  return os.write(text, static_cast<std::streamsize>(n));
}

void TraceStream(std::ostream& os, const CSemitones& semitones) {
  char marks[12];
  // Semitone 0 comes first, the reverse of the usual binary notation: 0x491 is shown as
  // "+...+..+..+.". Bits above 11 appear only in the number before the marks.
  for (unsigned k = 0; k < 12; ++k) marks[k] = ((semitones.Word() >> k) & 1u) != 0 ? '+' : '.';
  os << platform::UnsignedText(semitones.Word()) << '=';
  os.write(marks, sizeof marks);
}

std::ostream& operator<<(std::ostream& os, const CSemitones& semitones) {
  TraceStream(os, semitones);
  return os;
}

std::string CSemitones::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CSemitones::TraceBriefString() const { return TraceString(); }

void CSemitones::Trace() const { platform::WriteToStdout(TraceString()); }

void CSemitones::TraceBrief() const { Trace(); }

const char* CSemitones::TraceStr() const { return platform::CopyToTraceBuffer<CSemitones>(TraceString()); }

}  // namespace tessaloom
