#include "tessaloom/theory/sign_key_heavy.h"

#include <optional>
#include <ostream>
#include <string>

#include "tessaloom/platform/json.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/basic_chord.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_type.h"
#include "tessaloom/theory/sign_key_no_enh.h"

namespace tessaloom {

namespace {

TScaleType ScaleTypeOfKind(TSignKeyTypeNoUndef type) {
  return type == TSignKeyTypeNoUndef::Minor ? st_min : st_maj;
}

// A count brought onto the circle of fifths -7..7: a count below -7 is raised
// by twelves until it is -7 or more (landing in -7..4), one above 7 lowered
// until it is 7 or less (landing in -4..7). Computed in 64 bits, so INT_MIN
// and INT_MAX fold like any other count.
int FoldSignsCount(int signsCount) {
  const long long count = signsCount;
  if (count < -7) return static_cast<int>(((count + 7) % 12 + 12) % 12 - 7);
  if (count > 7) return static_cast<int>(7 - ((7 - count) % 12 + 12) % 12);
  return signsCount;
}

}  // namespace

CSignKeyHeavy::CSignKeyHeavy(CNote const& root, TSignKeyTypeNoUndef const& type) {
  if (root.IsUndef()) return;
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root.KeyEnh(), ScaleTypeOfKind(type));
}

CSignKeyHeavy::CSignKeyHeavy(CKeyEnh const& root, TSignKeyTypeNoUndef const& type) {
  SetRootKeyEnhAndSignKeyType(root, type);
}

CSignKeyHeavy::CSignKeyHeavy(int keyNr, TSignKeyTypeNoUndef const& type) {
  if (keyNr == 15) return;
  static constexpr TEnh kEnhOfKey[12] = {TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n, TEnh_n,
                                         TEnh_s, TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n};
  const int key = KeyNrReducedModulo12(keyNr);
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh{key, kEnhOfKey[key]},
                                                     ScaleTypeOfKind(type));
}

CSignKeyHeavy::CSignKeyHeavy(CSignKeyNoEnh const& signKey) {
  if (signKey.IsUndef()) return;
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh{signKey.mRootKeyNr, TEnh_Undef},
                                                     ScaleTypeOfKind(signKey.mSignKeyType));
}

void CSignKeyHeavy::SetRootKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyTypeNoUndef type) {
  // -1 and 255 give an undefined root note just as 15 does; a half-built key
  // signature with an undefined root but a defined type would not survive its
  // own JSON, so all three give the undefined key signature.
  if (root.mKeyNr == 15 || root.mKeyNr == -1 || root.mKeyNr == 255) {
    SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Undef, st_Undef);
    return;
  }
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root, ScaleTypeOfKind(type));
}

bool CSignKeyHeavy::IsUndef() const { return mRootNote.IsUndef(); }

CKeyEnh CSignKeyHeavy::RootKeyEnh() const {
  if (IsUndef()) return CKeyEnh{15, mRootNote.mEnh};
  // Reduced as a scale reduces its root: a note number written below -1 by
  // hand gives a key in 0..11 too, never a negative one.
  return CKeyEnh{KeyNrReducedModulo12(mRootNote.mNoteNr), mRootNote.mEnh};
}

TSignKeyTypeNoUndef CSignKeyHeavy::SignKeyType() const {
  return SignKeyTypeNoUndefFromScaleType(mScaleType);
}

// The table row is loaded as every scale loads one, so that a key signature
// holds the same data whichever way it was made.
void CSignKeyHeavy::SetSignKeyType(TSignKeyTypeNoUndef type) {
  const TScaleType target = ScaleTypeOfKind(type);
  if (mScaleType == target) return;
  SetScaleTypeWithoutCalcEnh(target);
  CalcEnh();
}

void CSignKeyHeavy::SetRootNoteEnhWithLeastSigns() {
  if (IsUndef()) return;
  const TEnh enh = sign_key_internal::EnhWithLeastSignsForSignKeyRoot(RootKeyEnh(), SignKeyType());
  // The note number stays; the spelling is made valid unless it is 7.
  mRootNote.SetEnh(enh);
  CalcEnh();
}

void CSignKeyHeavy::SetFromSignsCountAndType(int signsCount, TSignKeyTypeNoUndef type) {
  const int folded = FoldSignsCount(signsCount);
  const TScaleType target = ScaleTypeOfKind(type);
  if (mScaleType != target) SetScaleTypeWithoutCalcEnh(target);
  const CKeyEnh root =
      (target == st_min ? sign_key_internal::kMinorRootBySignsCount
                          : sign_key_internal::kMajorRootBySignsCount)[folded + 7];
  // One respelling for the new type and root together.
  SetRootKeyEnh(root);
}

namespace sign_key_internal {

TEnh EnhWithLeastSignsForSignKeyRoot(CKeyEnh const& root, TSignKeyTypeNoUndef type) {
  const TBasicChord triad = type == TSignKeyTypeNoUndef::Minor ? bc_min : bc_maj;
  return chord_heavy_internal::EnhWithLeastSignsForChordRoot(root, CSemitones(BasicChordSemitoneBits(triad)));
}

}  // namespace sign_key_internal

std::string CSignKeyHeavy::Name(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return "Undef";
  const CKeyEnh root = RootKeyEnh();
  std::string name = KeyNrAndEnhToName(root.mKeyNr, root.mEnh, prefs);
  if (IsMinorLikeScaleType(mScaleType)) name += 'm';
  return name;
}

CSignKeyHeavy CSignKeyHeavy::FromJSONDict(platform::JsonValue const& dict) {
  const platform::JsonValue rootDict = dict["root"];
  const std::optional<long long> nr = rootDict["nr"].IntegerValue();
  if (!rootDict.IsObject() || !nr) return CSignKeyHeavy();
  const std::optional<std::string> enhText = rootDict["enh"].StringValue();
  const TEnh enh = enhText ? EnhFromStdString(*enhText) : TEnh_Undef;
  // CNote takes -1 and 255 as undefined and clamps other numbers, so a huge
  // number is clamped before it can be narrowed.
  const long noteNr = *nr < -1 ? 0 : (*nr > 255 ? 127 : static_cast<long>(*nr));
  const CNote root(noteNr, enh);

  const std::optional<std::string> typeText = dict["type"].StringValue();
  const TScaleType scaleType = typeText ? ScaleTypeFromJSONString(*typeText) : st_Undef;
  return CSignKeyHeavy(root, SignKeyTypeNoUndefFromScaleType(scaleType));
}

void TraceStream(std::ostream& os, CSignKeyHeavy const& signKey) {
  os << "CSignKeyHeavy: Name " << signKey.Name(CurrentChordNamePrefs) << ", RootNote "
     << signKey.RootNote().Name(CurrentChordNamePrefs) << " (Enh " << signKey.RootNote().Enh()
     << ") Scale: ";
  TraceStream(os, signKey.Scale());
  os << '\n' << std::flush;
}

std::ostream& operator<<(std::ostream& os, CSignKeyHeavy const& signKey) {
  TraceStream(os, signKey);
  return os;
}

void CSignKeyHeavy::Trace() const { platform::WriteToStdout(TraceString()); }

void CSignKeyHeavy::TraceBrief() const { Trace(); }

const char* CSignKeyHeavy::TraceStr() const {
  return platform::CopyToTraceBuffer<CSignKeyHeavy>(TraceString());
}

std::string CSignKeyHeavy::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CSignKeyHeavy::TraceBriefString() const { return TraceString(); }

}  // namespace tessaloom
