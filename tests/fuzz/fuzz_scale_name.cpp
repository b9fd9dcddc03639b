// Reads arbitrary bytes as a scale name and checks what the parser makes of
// it: the root in range, a mask of the vocabulary (never empty), the same
// scale from every entry point, the scale word's position inside the text,
// and the full name of a table scale reading back as the same root and mask.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessaloom/theory/scale_parser.h"
#include "tests/fuzz/scale_checks.h"

namespace {

using namespace tessaloom;
using fuzz_scale::Check;

void CheckText(std::string_view text, CChordNamePrefs const& prefs) {
  const CScaleLite scale(text, prefs);
  Check(fuzz_chord::InRange(scale.mRootKeyEnh));
  Check(scale.mSemitones.Word() != 0 && scale.mSemitones.Word() <= 0xFFF);
  CScaleLite set(CKeyEnh_Fis, CSemitones(0x91));
  set.SetFromString(text, prefs);
  Check(set == scale);
  CScaleHeavy full(CKeyEnh_C, CSemitones(0x111));
  SetFromString(text, full, prefs);
  Check(full == CScaleHeavy(scale.mRootKeyEnh, scale.mSemitones));
  if (scale.mRootKeyEnh.mKeyNr != 15) Check(CScaleLite(full).mSemitones == scale.mSemitones);
  if (fuzz_scale::FullNameReadsBack(scale) && !prefs.mGermanB) {
    const std::string name = full.FullName(prefs);
    Check(CScaleLite(name, prefs) == scale);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz_scale::ForDefaultAndGermanB([text](CChordNamePrefs const& prefs) { CheckText(text, prefs); });
  CSemitones mask;
  const bool outside = fuzz_scale::CheckWordPosition(
      text, [&mask](std::string_view t, int& pos) { mask = _SemitonesScaleFromString(t, pos); });
  Check(mask.Word() != 0 && mask.Word() <= 0xFFF);
  if (outside) Check(mask == CSemitones(0xAB5));
  return 0;
}
