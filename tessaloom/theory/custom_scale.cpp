// Custom scales: a scale made from any set of notes, which takes the table
// kind with the same notes when there is one.
#include <algorithm>
#include <cstdint>

#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

constexpr int Mod12(long long n) {
  const int r = static_cast<int>(n % 12);
  return r < 0 ? r + 12 : r;
}

// Every interval folded into 0..11 (a negative one counts downwards: -1 is
// 11), as bits.
std::uint32_t SemitoneBitsOf(CIntvlSet const& intvls) {
  std::uint32_t bits = 0;
  for (int intvl : intvls) bits |= 1u << Mod12(intvl);
  return bits;
}

}  // namespace

void CScaleHeavy::SetCustomScaleOffsetsFromMask(std::uint32_t offsetMask) {
  // Distinct offsets in 0..11, ascending: degree movement and quantization
  // rely on every degree being its own key within the octave.
  mCustomScaleData.degreeToRootOffsetIntvl.fill(0);
  int n = 0;
  for (int semitone = 0; semitone < 12; ++semitone) {
    if ((offsetMask >> semitone) & 1u) mCustomScaleData.degreeToRootOffsetIntvl[n++] = semitone;
  }
  mCustomScaleData.degreesPerOctave = n;
}

void CScaleHeavy::SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet const& intvls) {
  mCustomScaleData = InitCustomScaleData();
  SetCustomScaleOffsetsFromMask(SemitoneBitsOf(intvls));
}

void CScaleHeavy::SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet const& intvls) {
  SetCustomScaleOffsetsFromMask(SemitoneBitsOf(intvls));
}

TScaleType CScaleHeavy::FindScaleTypeForCustomScale() const {
  // The custom definition may have been written through the public field:
  // compare the degrees it stands for.
  TScaleData::DegreeArray custom;
  const int n = NormalizedDegreeOffsets(mCustomScaleData, custom);
  // The rows hold their offsets normalized already (their constructor sorts
  // them), so they compare as they stand.
  for (const TScaleData& row : mScaleData) {
    if (row.degreesPerOctave != n) continue;
    if (std::equal(custom.begin(), custom.begin() + n, row.degreeToRootOffsetIntvl.begin())) return row.type;
  }
  return st_custom;
}

void CScaleHeavy::TakeTableTypeForCustomScaleAndCalcEnh() {
  const TScaleType type = FindScaleTypeForCustomScale();
  if (type == st_custom || type != mScaleType) SetScaleTypeWithoutCalcEnh(type);
  CalcEnh();
}

void CScaleHeavy::SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(
    CKeyEnh const& root, CSemitones const& semitones) {
  mRootNote = RootNoteFromKeyEnh(root);
  mCustomScaleData = InitCustomScaleData();
  SetCustomScaleOffsetsFromMask(static_cast<std::uint32_t>(semitones.Word() & CSemitones::kProperBits));
  TakeTableTypeForCustomScaleAndCalcEnh();
}

void CScaleHeavy::SetFromRootKeyEnhAndCustomScaleIntvlSet_ResetCustomScaleData(CKeyEnh const& root,
                                                                               CIntvlSet const& intvls) {
  SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(root, CSemitones(SemitoneBitsOf(intvls)));
}

void CScaleHeavy::SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(CKeyEnh const& root,
                                                                               CMySet<int> const& keyNrs) {
  mRootNote = RootNoteFromKeyEnh(root);
  mCustomScaleData = InitCustomScaleData();
  SetCustomScaleOffsetsFromMask(SemitoneBitsOf(ConvertKeyNrSetToIntvlSet(keyNrs, RootKeyNr())));
  TakeTableTypeForCustomScaleAndCalcEnh();
}

CScaleHeavy::CScaleHeavy(CKeyEnh const& root, CSemitones const& semitones) {
  SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(root, semitones);
}

CScaleHeavy::CScaleHeavy(CKeyEnh const& root, CIntvlSet const& intvls) {
  SetFromRootKeyEnhAndCustomScaleIntvlSet_ResetCustomScaleData(root, intvls);
}

CScaleHeavy::CScaleHeavy(CKeyEnh const& root, CMySet<int> const& keyNrs) {
  SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(root, keyNrs);
}

CScaleHeavy::CScaleHeavy(CNote const& rootNote, CIntvlSet const& intvls) {
  SetFromRootKeyEnhAndCustomScaleIntvlSet_ResetCustomScaleData(KeyEnhOfNote(rootNote), intvls);
}

CScaleHeavy::CScaleHeavy(CNote const& rootNote, CMySet<int> const& keyNrs) {
  SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(KeyEnhOfNote(rootNote), keyNrs);
}

bool CScaleHeavy::operator==(CScaleHeavy const& other) const {
  const TScaleData& a = mActiveScaleData;
  const TScaleData& b = other.mActiveScaleData;
  return mRootNote.mNoteNr == other.mRootNote.mNoteNr && mRootNote.mEnh == other.mRootNote.mEnh &&
         mScaleType == other.mScaleType && mKeyEnh == other.mKeyEnh && a.type == b.type &&
         a.degreesPerOctave == b.degreesPerOctave && a.name == b.name &&
         a.degreeToRootOffsetIntvl == b.degreeToRootOffsetIntvl && a.mode == b.mode;
}

}  // namespace tessaloom
