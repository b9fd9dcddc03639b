// Compact chords: comparison, the basic chord of a mask, bass and interval
// queries, quantization, conversion with full chords, hash codes, JSON and
// trace. The text constructors are with the chord-name parser.
#include "tessaloom/theory/chord_lite.h"

#include <cstdint>
#include <ostream>

#include "tessaloom/platform/json.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/chord_names.h"

namespace tessaloom {

namespace {

constexpr int kUndefKey = 15;
constexpr int kUndefIntvl = CIntvlSet::kUndefIntvl;

constexpr bool IsKeyNr(long long k) { return (k >= 0 && k <= 11) || k == kUndefKey; }

// A spelling a key read back from outside can carry: one the key can have,
// the unspelled 7, and for key 15 the no-chord spellings 0 and 1.
bool IsReadableEnh(int key, int enh) {
  if (enh == TEnh_Undef) return true;
  if (key == kUndefKey) return enh == TEnh_bb || enh == TEnh_b;
  return enh >= TEnh_bbb && enh <= TEnh_sss && IsSensefulEnhForKeyNr(key, static_cast<TEnh>(enh));
}

CKeyEnh KeyFromHashFields(std::uint64_t keyBits, std::uint64_t enhBits) {
  const int key = static_cast<int>(keyBits);
  if (!IsKeyNr(key)) return CKeyEnh_Undef;
  const int enh = static_cast<int>(enhBits);
  return {key, IsReadableEnh(key, enh) ? static_cast<TEnh>(enh) : TEnh_Undef};
}

// A key from "<name>KeyEnh" or, failing that, the key number under
// "<name>KeyNr" with spelling 7. A key without a readable number is the
// undefined key; key 15 keeps only the no-chord spellings.
CKeyEnh KeyFromDictionary(platform::JsonValue const& dict, std::string_view enhMember, std::string_view nrMember) {
  const platform::JsonValue keyEnh = dict[enhMember];
  if (!keyEnh.IsMissing()) {
    if (!keyEnh[CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_KeyNr].IntegerValue()) return CKeyEnh_Undef;
    const CKeyEnh key = CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(keyEnh);
    if (key.mKeyNr == kUndefKey && !IsReadableEnh(key.mKeyNr, key.mEnh)) return CKeyEnh_Undef;
    return key;
  }
  const auto nr = dict[nrMember].IntegerValue();
  if (nr && IsKeyNr(*nr)) return {static_cast<int>(*nr), TEnh_Undef};
  return CKeyEnh_Undef;
}

}  // namespace

// ------------------------------------------------------------ comparison

bool CChordLite::EqualExceptRootAndBass(CChordLite const& other) const { return mSemitones == other.mSemitones; }

bool CChordLite::EqualWithoutEnh(CChordLite const& other) const {
  return mRootKeyEnh.mKeyNr == other.mRootKeyEnh.mKeyNr && mBassKeyEnh.mKeyNr == other.mBassKeyEnh.mKeyNr &&
         mSemitones == other.mSemitones;
}

bool CChordLite::EqualWithoutDir(CChordLite const& other) const {
  return mRootKeyEnh == other.mRootKeyEnh && mBassKeyEnh == other.mBassKeyEnh && mSemitones == other.mSemitones;
}

bool CChordLite::EqualIncludingDir(CChordLite const& other) const {
  return mRootKeyDirection == other.mRootKeyDirection && mBassKeyDirection == other.mBassKeyDirection &&
         EqualWithoutDir(other);
}

bool CChordLite::operator<(CChordLite const& other) const {
  // CKeyEnh's order: key ascending, spelling descending.
  if (mRootKeyEnh != other.mRootKeyEnh) return mRootKeyEnh < other.mRootKeyEnh;
  if (mBassKeyEnh != other.mBassKeyEnh) return mBassKeyEnh < other.mBassKeyEnh;
  return mSemitones.Word() < other.mSemitones.Word();
}

bool CChordLite::IsSlashChord() const {
  return mRootKeyEnh.mKeyNr != kUndefKey && mBassKeyEnh.mKeyNr != kUndefKey && mRootKeyEnh != mBassKeyEnh;
}

// ------------------------------------------------------------ basic chord

CChordHeavy::TBasicChord CChordLite::BasicChord() const {
  const auto has = [this](int k) { return mSemitones.HasIntvl(k); };
  // The mask alone decides: the cases of a bass that is no chord tone ask
  // whether its interval is 7 (or 8), a bit such a bass leaves out of the
  // mask, so they come out as the mask's own.
  if (has(4)) return has(8) && !has(7) ? bc_aug : bc_maj;
  if (has(3)) {
    if (has(6)) return has(7) ? bc_min : bc_dim;
    if (has(7)) return bc_min;
    return has(8) ? bc_none : bc_min;
  }
  if (!has(7)) return bc_none;
  if (has(5)) return bc_sus4;
  if (has(2)) return bc_sus2;
  if (has(0)) return bc_power;
  return bc_none;
}

CChordHeavy::TBasicChord CChordLite::BasicChordForNaming() const {
  if (mSemitones.HasIntvl(3) && mSemitones.HasIntvl(6) && mSemitones.HasIntvl(10)) return bc_min;
  return BasicChord();
}

CSemitones CChordLite::BasicChordSemitones() const { return CSemitones(BasicChordSemitoneBits(BasicChord())); }

CSemitones CChordLite::OptionsSemitones() const { return mSemitones - BasicChordSemitones(); }

bool CChordLite::HasBasicChordIntvl(int i) const { return BasicChordSemitones().HasIntvl(i); }

bool CChordLite::HasOptionsIntvl(int i) const { return OptionsSemitones().HasIntvl(i); }

// ------------------------------------------------------------ bass

bool CChordLite::BassKeyEnhHasIntvlAlone() const {
  const int d = AbsKeyIntvlFromRootToBass();
  return d == kUndefIntvl || !mSemitones.HasIntvl(d);
}

bool CChordLite::BassKeyEnhHasThisIntvlAlone(int i) const {
  if (!BassKeyEnhHasIntvlAlone()) return false;
  return AbsKeyIntvlFromRootToBass() == i;
}

bool CChordLite::HasIntvlButNotInBassKeyEnhAlone(int i) const { return mSemitones.HasIntvl(i); }

int CChordLite::KeyIntvlFromRootToBass() const {
  return KeyIntvlFromTo(mRootKeyEnh.mKeyNr, mBassKeyEnh.mKeyNr);
}

int CChordLite::AbsKeyIntvlFromRootToBass() const {
  return AbsKeyIntvlFromTo(mRootKeyEnh.mKeyNr, mBassKeyEnh.mKeyNr);
}

int CChordLite::SmallestKeyIntvlBetweenRootAndBass() const {
  return SmallestKeyIntvlBetween(mRootKeyEnh.mKeyNr, mBassKeyEnh.mKeyNr);
}

int CChordLite::KeyDistanceBetweenRootAndBass() const {
  return KeyDistanceBetween(mRootKeyEnh.mKeyNr, mBassKeyEnh.mKeyNr);
}

// ------------------------------------------------------------ quantization

long CChordLite::_QuantizeToSemitones(long noteNr, TQuantizeDirection dir, CSemitones const& semitones) const {
  if (mRootKeyEnh.mKeyNr == kUndefKey || noteNr == -1 || noteNr == 255) return noteNr;
  const int i = KeyNrReducedModulo12(static_cast<long long>(KeyNrReducedModulo12(noteNr)) - mRootKeyEnh.mKeyNr);
  const int q = semitones.QuantizeToActiveSemitonesAsIntvl(static_cast<unsigned long>(i), {dir, TWrapAtOctave_No});
  long result = noteNr;
  // A step beyond the range of long leaves the note where it is.
  if (q != CSemitones::kNoIntvl && __builtin_add_overflow(noteNr, static_cast<long>(q), &result)) return noteNr;
  return result;
}

long CChordLite::QuantizeToChord(long noteNr, TQuantizeDirection dir) const {
  return _QuantizeToSemitones(noteNr, dir, mSemitones);
}

long CChordLite::QuantizeToBasicChord(long noteNr, TQuantizeDirection dir) const {
  return _QuantizeToSemitones(noteNr, dir, BasicChordSemitones());
}

int CChordLite::ChordKeyNrFromKeyNr(int keyNr) const { return KeyNrRelativeToRootKeyNr(keyNr, mRootKeyEnh.mKeyNr); }

int CChordLite::KeyNrFromChordKeyNr(int chordKeyNr) const {
  return KeyNrFromRelativeKeyNr(chordKeyNr, mRootKeyEnh.mKeyNr);
}

// ------------------------------------------------------------ conversion

CChordHeavy CChordLite::ToChordHeavy(int wrapIntvl) const {
  if (mRootKeyEnh.mKeyNr == kUndefKey) {
    if (mRootKeyEnh.mEnh == TEnh_b) return CChordHeavy_NoChordForce;
    if (mRootKeyEnh.mEnh == TEnh_bb) return CChordHeavy_NoChordYield;
    return CChordHeavy(wrapIntvl);
  }
  return CChordHeavy(mRootKeyEnh, mSemitones, mBassKeyEnh, wrapIntvl);
}

void CChordLite::SetFromChordHeavy(CChordHeavy const& chord) {
  mRootKeyEnh = chord.RootKeyEnh();
  CIntvlSet intervals = chord.IntvlSet();
  const CNote& lowest = chord.BassNote();
  const CKeyEnh lowestKey = lowest.KeyEnh();
  // An unspelled note on the root's key is the root itself, not a bass
  // spelled otherwise (root detection leaves the notes of a scale the table
  // does not know unspelled).
  const bool sameKeyUnspelled = lowestKey.mKeyNr == mRootKeyEnh.mKeyNr &&
                                (lowestKey.mEnh == TEnh_Undef || mRootKeyEnh.mEnh == TEnh_Undef);
  if (lowestKey != mRootKeyEnh && !sameKeyUnspelled && lowest.mNoteNr >= 0 && lowest.mNoteNr <= 11) {
    mBassKeyEnh = lowestKey;
    const int d = AbsKeyIntvlFromRootToBass();
    if (chord.BassNoteHasIntvlAlone() && d != kUndefIntvl) intervals.EraseIntvlInAnyOct(d);
  } else {
    mBassKeyEnh = CKeyEnh_Undef;
  }
  if (chord.IsUndef()) return;
  mSemitones = CSemitones(1);  // the root: interval 0
  mSemitones.AddIntvls(intervals);
}

// ------------------------------------------------------------ hash code

long long CChordLite::GetChordHashCode() const {
  // Unsigned arithmetic: the sum of the signed fields wraps as two's
  // complement instead of overflowing.
  const auto field = [](long long value, int shift) { return static_cast<std::uint64_t>(value) << shift; };
  const std::uint64_t code = mSemitones.Word() + field(mRootKeyEnh.mKeyNr, 24) + field(mRootKeyEnh.mEnh, 28) +
                             field(mBassKeyEnh.mKeyNr, 32) + field(mBassKeyEnh.mEnh, 36);
  return static_cast<long long>(code);
}

void CChordLite::SetFromChordHashCode(long long code) {
  const auto bits = static_cast<std::uint64_t>(code);
  mSemitones = CSemitones(bits & CSemitones::kProperBits);
  mRootKeyEnh = KeyFromHashFields((bits >> 24) & 0xF, (bits >> 28) & 0xF);
  mBassKeyEnh = KeyFromHashFields((bits >> 32) & 0xF, (bits >> 36) & 0xF);
}

// ------------------------------------------------------------ JSON

std::ostream& CChordLite::AppendJSONClassSubstring(std::ostream& os) const {
  os << "\"RootKeyEnh\":";
  mRootKeyEnh.AppendJSONString(os);
  os << ", \"BassKeyEnh\":";
  mBassKeyEnh.AppendJSONString(os);
  os << ", \"Semitones\":" << platform::UnsignedText(mSemitones.Word());
  return os;
}

std::ostream& CChordLite::AppendJSONString(std::ostream& os) const {
  os << '{';
  AppendJSONClassSubstring(os);
  os << '}';
  return os;
}

CChordLite CChordLite::FromDictionary(platform::JsonValue const& dict) {
  CChordLite chord;
  chord.mRootKeyEnh = KeyFromDictionary(dict, "RootKeyEnh", "RootKeyNr");
  chord.mBassKeyEnh = KeyFromDictionary(dict, "BassKeyEnh", "BassKeyNr");
  if (const auto mask = dict["Semitones"].IntegerValue()) {
    chord.mSemitones = CSemitones(static_cast<std::uint64_t>(*mask) & CSemitones::kProperBits);
  }
  return chord;
}

// ------------------------------------------------------------ trace

void TraceStream(std::ostream& os, CChordLite const& chord) {
  os << "CChordLite: " << chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(CurrentChordNamePrefs)
     << "  RootKeyEnh ";
  TraceStream(os, chord.mRootKeyEnh);
  os << ", BassKeyEnh ";
  TraceStream(os, chord.mBassKeyEnh);
  os << ", Semitones ";
  TraceStream(os, chord.mSemitones);
}

std::ostream& operator<<(std::ostream& os, CChordLite const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CChordLite::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CChordLite::TraceBriefString() const { return TraceString(); }

void CChordLite::Trace() const { platform::WriteToStdout(TraceString()); }

void CChordLite::TraceBrief() const { platform::WriteToStdout(TraceString()); }

const char* CChordLite::TraceStr() const { return platform::CopyToTraceBuffer<CChordLite>(TraceString()); }

}  // namespace tessaloom
