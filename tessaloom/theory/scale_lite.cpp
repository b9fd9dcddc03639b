/*
 * Works on a compact scale of two fields: a spelled root, and a semitone mask counted from that
 * root. Key number 15 means no root, and the methods that compute from the root test for it first,
 * because reduced modulo 12 it would pass for key 3. Since the mask is relative, moving the root
 * while keeping the same keys means rotating the mask by the distance moved, whereas respelling
 * leaves the mask alone.
 */
#include "tessaloom/theory/scale_lite.h"

#include <ostream>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

constexpr CSemitones kMajorMask(0xAB5);
constexpr CSemitones kNaturalMinorMask(0x5AD);

}  // namespace

CScaleLite::CScaleLite(CScaleHeavy const& scale)
    : mRootKeyEnh(scale.mRootNote.IsUndef() ? 15 : KeyNrReducedModulo12(scale.mRootNote.mNoteNr),
                  scale.mRootNote.mEnh),
      mSemitones(scale.ToSemitones()) {}

void CScaleLite::SetRootKeyEnhWithLeastSigns() {
  if (mRootKeyEnh.mKeyNr == 15) return;
  mRootKeyEnh.mEnh = chord_heavy_internal::EnhWithLeastSignsForChordRoot(mRootKeyEnh, mSemitones);
}

bool CScaleLite::HasKeyNr(int keyNr) const {
  if (mRootKeyEnh.mKeyNr == 15 || keyNr == 15) return false;
  return mSemitones.HasIntvl(DistToRootKey(keyNr));
}

int CScaleLite::DistToRootKey(int keyNr) const {
  if (mRootKeyEnh.mKeyNr == 15) return -1;
  // The subtraction is widened so that extreme key numbers cannot overflow it. With root 9 and key
  // 0, -9 reduces to 3.
  return KeyNrReducedModulo12(static_cast<long long>(keyNr) - mRootKeyEnh.mKeyNr);
}

void CScaleLite::RotateRootToKeyEnh(CKeyEnh const& root) {
  if (mRootKeyEnh.mKeyNr == 15 || root.mKeyNr == 15) {
    mSemitones = CSemitones_Undef;
  } else {
    // Measured from the old root, so the root may only be replaced after the rotation. From C to
    // A, d is 9 and 0xAB5 becomes 0x5AD.
    const int d = KeyNrReducedModulo12(static_cast<long long>(root.mKeyNr) - mRootKeyEnh.mKeyNr);
    mSemitones.RotateRootToIx(static_cast<unsigned long>(d));
  }
  mRootKeyEnh = root;
}

bool CScaleLite::IsModalScale() const { return mSemitones.IsModalScale(); }
bool CScaleLite::IsModalScaleMajor() const { return mSemitones.IsModalScaleMajor(); }
bool CScaleLite::IsModalScaleMinor() const { return mSemitones.IsModalScaleMinor(); }

CScaleLite CScaleLite::ParallelModalScale() const {
  if (mRootKeyEnh.mKeyNr == 15) return CScaleLite_Undef;
  // Only exact masks have a partner: Dorian, 0x6AD, falls through to the undefined scale.
  if (mSemitones == kNaturalMinorMask) return CScaleLite(mRootKeyEnh.Add(3), kMajorMask);
  if (mSemitones == kMajorMask) return CScaleLite(mRootKeyEnh.Add(-3), kNaturalMinorMask);
  return CScaleLite_Undef;
}

CScaleLite CScaleLite::RelatedIonianModalScale() const {
  if (mRootKeyEnh.mKeyNr == 15) return CScaleLite_Undef;
  return CScaleLite(CKeyEnhUtil::RelatedIonianScaleRootKeyEnh(mRootKeyEnh, mSemitones), kMajorMask);
}

void CScaleLite::AppendJSONString(std::ostream& os) const {
  os << "{\"" << CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_CKeyEnh << "\":";
  mRootKeyEnh.AppendJSONString(os);
  os << ",\"Semitones\":\"";
  mSemitones.AppendJSONString(os);
  os << "\"}";
}

}  // namespace tessaloom
