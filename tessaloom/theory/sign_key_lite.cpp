/*
 * Turns a spelled root and its kind into semitones, scales, the other key-signature forms, names,
 * JSON and trace text, computed from the two fields on each call. A relative key takes its
 * spelling from this key's count of accidentals. A kind outside the enum can be stored, so what
 * such a value gives depends on whether a method tests IsUndef() or the kind itself.
 */
#include "tessaloom/theory/sign_key_lite.h"

#include <cstdlib>
#include <ostream>

#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

// Names the two real kinds instead of excluding Undef, because IsUndef() counts a kind outside the
// enum as defined.
bool IsMajorOrMinor(TSignKeyType type) { return type == TSignKeyType::Major || type == TSignKeyType::Minor; }

// The spelling of the relative key's root on `keyNr` (0..11) for a key
// signature with `signsCount` accidentals: black keys by the direction of
// the accidentals, white keys natural up to six accidentals; beyond, B#, E#,
// Cb and Fb, or a double accidental on D, G and A.
TEnh RelativeRootEnh(int keyNr, int signsCount) {
  const bool sharps = signsCount > 0;
  if (IsBlackKey(keyNr)) return sharps ? TEnh_s : TEnh_b;
  if (std::abs(signsCount) < 7) return TEnh_n;
  // These four keys are one semitone from a natural, so a single accidental spells them: key 5
  // with 8 sharps is E#. Key 7 with 10 sharps needs F double sharp.
  if (keyNr == 0 || keyNr == 4 || keyNr == 5 || keyNr == 11) return sharps ? TEnh_s : TEnh_b;
  return sharps ? TEnh_ss : TEnh_bb;
}

}  // namespace

CSignKeyLite::CSignKeyLite(CSignKeyHeavy const& signKey) {
  // For an undefined root, RootKeyEnh() gives key 15 with whatever spelling the root carries.
  // Returning early keeps both fields at their defaults, so the result equals CSignKeyLite_Undef.
  if (signKey.IsUndef()) return;
  mRootKeyEnh = signKey.RootKeyEnh();
  mSignKeyType = FromSignKeyTypeNoUndef(signKey.SignKeyType());
}

CScaleLite CSignKeyLite::Scale() const {
  if (!IsMajorOrMinor(mSignKeyType)) return CScaleLite_Undef;
  return CScaleLite(mRootKeyEnh, Semitones());
}

CSemitones CSignKeyLite::Semitones() const { return SemitonesFromSignKeyType(mSignKeyType); }

CSignKeyHeavy CSignKeyLite::ToSignKeyHeavy() const {
  return CSignKeyHeavy(mRootKeyEnh, FromSignKeyType(mSignKeyType));
}

CSignKeyNoEnh CSignKeyLite::ToSignKeyNoEnh() const {
  return CSignKeyNoEnh(mRootKeyEnh.mKeyNr, FromSignKeyType(mSignKeyType));
}

CHarmCenterLite CSignKeyLite::ToHarmCenter() const { return CHarmCenterLite(mRootKeyEnh, Semitones()); }

int CSignKeyLite::DistToSignKeyRoot(int keyNr) const {
  if (IsUndef()) return -1;
  // Widened before subtracting, so that a keyNr near INT_MIN cannot overflow. On root 3, keyNr 2
  // gives -1, which reduces to 11.
  return KeyNrReducedModulo12(static_cast<long long>(keyNr) - mRootKeyEnh.mKeyNr);
}

int CSignKeyLite::KeyNrToSignKeyKeyNr(int keyNr) const {
  if (IsUndef()) return 15;
  return KeyNrRelativeToRootKeyNr(keyNr, mRootKeyEnh.mKeyNr);
}

int CSignKeyLite::SignKeyKeyNrToKeyNr(int keyNr) const {
  if (IsUndef()) return 15;
  return KeyNrFromRelativeKeyNr(keyNr, mRootKeyEnh.mKeyNr);
}

int CSignKeyLite::SignsCount() const { return SignsCountForSignKeyWithKeyEnhAndSignKeyType(mRootKeyEnh, mSignKeyType); }

int CSignKeyLite::SignsCountAbs() const {
  return SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(mRootKeyEnh, mSignKeyType);
}

CSignKeyLite CSignKeyLite::ParallelSignKey() const {
  // Key 15 has no relative key: the arithmetic alone would give a defined
  // key signature for an undefined one.
  if (IsUndef() || !IsMajorOrMinor(mSignKeyType)) return CSignKeyLite_Undef;
  const bool minor = mSignKeyType == TSignKeyType::Minor;
  // The relative major lies 3 semitones above a minor root, the relative minor 9 above a major
  // one. A major: 9 + 9 = 18 gives key 6, and its 3 sharps spell that F#. Both keys share one set
  // of accidentals, so this key's count serves for the new root.
  const int keyNr = KeyNrFromRelativeKeyNr(minor ? 3 : 9, mRootKeyEnh.mKeyNr);
  return CSignKeyLite(CKeyEnh{keyNr, RelativeRootEnh(keyNr, SignsCount())},
                      minor ? TSignKeyType::Major : TSignKeyType::Minor);
}

CSignKeyLite CSignKeyLite::IonicSignKey() const {
  return mSignKeyType == TSignKeyType::Minor ? ParallelSignKey() : *this;
}

void CSignKeyLite::SetRootNoteEnhWithLeastSigns() {
  if (IsUndef()) return;
  // Writes the spelling alone, so key number and kind stay. A tie keeps the current spelling, so
  // the outcome can depend on it: F# major stays F#.
  mRootKeyEnh.mEnh = sign_key_internal::EnhWithLeastSignsForSignKeyRoot(mRootKeyEnh, FromSignKeyType(mSignKeyType));
}

std::string CSignKeyLite::NameShort(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return "Undef";
  std::string name = KeyNrAndEnhToName(mRootKeyEnh.mKeyNr, mRootKeyEnh.mEnh, prefs);
  if (mSignKeyType == TSignKeyType::Minor) name += 'm';
  return name;
}

std::string CSignKeyLite::NameLong(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return "Undef";
  return KeyNrAndEnhToName(mRootKeyEnh.mKeyNr, mRootKeyEnh.mEnh, prefs) +
         (mSignKeyType == TSignKeyType::Major ? " Major" : " Minor");
}

void CSignKeyLite::AppendJSONString(std::ostream& os) const {
  os << "{\"" << CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_CKeyEnh << "\":";
  mRootKeyEnh.AppendJSONString(os);
  os << ",\"Type\":\"";
  ToJSONString(os, mSignKeyType);
  os << "\"}";
}

std::string CSignKeyLite::StringForInitializerList() const {
  // The qualified call is needed: inside the class, the member of the same name hides the free
  // function for the kind.
  return "CSignKeyLite(CKeyEnh(" + mRootKeyEnh.StringForInitializerList() + "), " +
         tessaloom::StringForInitializerList(mSignKeyType) + ")";
}

void TraceStream(std::ostream& os, CSignKeyLite const& signKey) {
  os << "CSignKeyLite: " << signKey.NameShort(CurrentChordNamePrefs) << "  ";
  TraceStream(os, signKey.mRootKeyEnh);
  os << ", Type " << signKey.mSignKeyType;
}

std::ostream& operator<<(std::ostream& os, CSignKeyLite const& signKey) {
  TraceStream(os, signKey);
  return os;
}

void CSignKeyLite::Trace() const { platform::WriteToStdout(TraceString()); }

void CSignKeyLite::TraceBrief() const { Trace(); }

const char* CSignKeyLite::TraceStr() const { return platform::CopyToTraceBuffer<CSignKeyLite>(TraceString()); }

std::string CSignKeyLite::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CSignKeyLite::TraceBriefString() const { return TraceString(); }

namespace sign_key_lite_internal {

const std::vector<CSignKeyLite>& AllSignKeysPossibleInTonvik() {
  static const std::vector<CSignKeyLite> list = [] {
    std::vector<CSignKeyLite> signKeys;
    signKeys.reserve(30);
    // The tables are indexed by signs count plus 7, so the major with n accidentals lands at index
    // n + 7 and the minor at n + 22: three flats are E flat major at 4 and C minor at 19.
    for (CKeyEnh const& root : sign_key_internal::kMajorRootBySignsCount) signKeys.emplace_back(root, TSignKeyType::Major);
    for (CKeyEnh const& root : sign_key_internal::kMinorRootBySignsCount) signKeys.emplace_back(root, TSignKeyType::Minor);
    return signKeys;
  }();
  return list;
}

}  // namespace sign_key_lite_internal

}  // namespace tessaloom
