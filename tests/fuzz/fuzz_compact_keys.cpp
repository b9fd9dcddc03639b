// Fills compact scales, centres and key signatures with arbitrary field
// values (any key number, spelling byte, kind and mask, as a damaged record
// or a host could hand them over), runs every operation on them and checks
// the ranges of the results and the round trips of the one-byte codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_code.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tests/fuzz/byte_input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;

using fuzz_support::Check;

// Key numbers 12 to 14 fail too: above 11 only 15, the undefined key, passes.
bool IsKeyOrUndef(int key) { return (key >= 0 && key <= 11) || key == 15; }

// The scale itself stays unchanged; operations that modify a scale work on copies, so the original
// remains the reference to compare with.
void CheckScale(CScaleLite scale, CKeyEnh other, int keyNr) {
  const int dist = scale.DistToRootKey(keyNr);
  Check(dist >= -1 && dist <= 11);
  (void)scale.HasKeyNr(keyNr);
  (void)scale.IsModalScale();
  (void)scale.ParallelModalScale();
  (void)scale.RelatedIonianModalScale();
  std::ostringstream os;
  scale.AppendJSONString(os);

  CScaleLite respelled = scale;
  respelled.SetRootKeyEnhWithLeastSigns();
  // Respelling may change only mEnh, so the key number and the mask must match and the spelling is
  // not compared.
  Check(respelled.mRootKeyEnh.mKeyNr == scale.mRootKeyEnh.mKeyNr && respelled.mSemitones == scale.mSemitones);

  CScaleLite rotated = scale;
  rotated.RotateRootToKeyEnh(other);
  // The new root must be taken over exactly, spelling included, even when either root is
  // undefined.
  Check(rotated.mRootKeyEnh == other);
  // Rotation moves the root but not the notes, so all twelve keys keep their membership. An
  // undefined root on either side gives no distance to rotate by, so that case is left out.
  if (scale.mRootKeyEnh.mKeyNr != 15 && other.mKeyNr != 15) {
    for (int key = 0; key < 12; ++key) Check(rotated.HasKeyNr(key) == scale.HasKeyNr(key));
  }

  const CHarmCenterLite centre = scale;
  Check(IsKeyOrUndef(centre.KeyNrToHarmCenterKeyNr(keyNr)));
  Check(IsKeyOrUndef(centre.HarmCenterKeyNrToKeyNr(keyNr)));
  (void)centre.NameShort(CurrentChordNamePrefs);
  (void)centre.NameLong(ChordNamePrefsNonUTF8);
}

void CheckSignKey(CSignKeyLite signKey, int keyNr) {
  const int dist = signKey.DistToSignKeyRoot(keyNr);
  Check(dist >= -1 && dist <= 11);
  Check(IsKeyOrUndef(signKey.KeyNrToSignKeyKeyNr(keyNr)));
  Check(IsKeyOrUndef(signKey.SignKeyKeyNrToKeyNr(keyNr)));
  (void)signKey.SignsCount();
  Check(signKey.SignsCountAbs() >= 0);
  (void)signKey.Scale();
  (void)signKey.ToHarmCenter();
  (void)CHarmCenterLite(signKey);
  (void)signKey.ToSignKeyHeavy();
  const CSignKeyNoEnh noEnh = signKey.ToSignKeyNoEnh();
  Check(IsKeyOrUndef(noEnh.mRootKeyNr));
  (void)signKey.ParallelSignKey();
  (void)signKey.IonicSignKey();
  (void)signKey.NameShort(CurrentChordNamePrefs);
  (void)signKey.NameLong(ChordNamePrefsNonUTF8);
  (void)signKey.StringForInitializerList();
  (void)signKey.TraceStr();
  std::ostringstream os;
  signKey.AppendJSONString(os);

  CSignKeyLite respelled = signKey;
  respelled.SetRootNoteEnhWithLeastSigns();
  Check(respelled.mRootKeyEnh.mKeyNr == signKey.mRootKeyEnh.mKeyNr && respelled.mSignKeyType == signKey.mSignKeyType);

  // A code names the same key and kind; the older encoder agrees or has
  // none (255).
  const unsigned char code = ToSignKeyInEv(signKey.mRootKeyEnh, signKey.mSignKeyType);
  Check(code <= 30);
  // 15 is left out of the round trip because it gives no key and kind to compare.
  if (code != 15) {
    const CSignKeyLite decoded = ToSignKeyLite(code);
    // The spelling is not compared, as the code need not keep it. Whatever spelling the decoder
    // picks must still encode to the same code.
    Check(decoded.mRootKeyEnh.mKeyNr == signKey.mRootKeyEnh.mKeyNr && decoded.mSignKeyType == signKey.mSignKeyType);
    Check(ToSignKeyInEv(decoded.mRootKeyEnh, decoded.mSignKeyType) == code);
  }
  const unsigned char deprecated = ToSignKeyInEvDeprecated(signKey);
  Check(deprecated <= 30 || deprecated == 255);
  if (deprecated != 255) {
    // The older encoder may not answer 15: where it has no code, it has to say 255.
    Check(deprecated != 15);
    Check(ToSignKeyLite(deprecated).mSignKeyType == signKey.mSignKeyType);
  }

  const CSignKeyNoEnh fromLite(signKey);
  Check(fromLite.mRootKeyNr == signKey.mRootKeyEnh.mKeyNr);
  (void)fromLite.ParallelSignKey();
  (void)fromLite.SignKey();
  (void)fromLite.TraceStr();
  // For a defined key, -1 is no longer an accepted distance, unlike in the check on signKey above.
  Check(fromLite.IsUndef() || (fromLite.DistToSignKeyRoot(keyNr) >= 0 && fromLite.DistToSignKeyRoot(keyNr) <= 11));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByteInput in(data, size);
  // The eight fields take 27 bytes in total. The order of the Take calls decides which bytes fill
  // which field, so changing it changes what saved inputs test.
  const std::int32_t keyNr = in.Take<std::int32_t>();
  const std::int8_t enh = in.Take<std::int8_t>();
  const std::int32_t type = in.Take<std::int32_t>();
  const std::uint64_t mask = in.Take<std::uint64_t>();
  const std::int32_t otherKeyNr = in.Take<std::int32_t>();
  const std::int8_t otherEnh = in.Take<std::int8_t>();
  const std::int32_t argument = in.Take<std::int32_t>();
  const unsigned char code = in.Take<unsigned char>();

  const CKeyEnh root(keyNr, static_cast<TEnh>(enh));
  const CKeyEnh other(otherKeyNr, static_cast<TEnh>(otherEnh));
  CheckScale(CScaleLite(root, CSemitones(mask)), other, argument);
  CheckSignKey(CSignKeyLite(root, static_cast<TSignKeyType>(type)), argument);

  const CSignKeyLite decoded = ToSignKeyLite(code);
  // Here the decoder gets any byte, not just codes the encoder made. Since the encoder stays
  // within 30, a byte such as 200 can't be encoded again and must decode to the undefined
  // signature.
  Check(decoded == CSignKeyLite_Undef || ToSignKeyInEv(decoded.mRootKeyEnh, decoded.mSignKeyType) == code);
  Check(ToRootKeyEnhAndSignKeyType(code).first == decoded.mRootKeyEnh);
  (void)ToSemitones(code);
  (void)ToSignKeyType(code);
  return 0;
}
