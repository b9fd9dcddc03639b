// Reads arbitrary bytes as a scale name and checks what the parser makes of
// it: the root in range, a mask of the vocabulary (never empty), the same
// scale from every entry point, the scale word's position inside the text,
// and the full name of a table scale reading back as the same root and mask.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessaloom/theory/note_names.h"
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
  CheckText(text, CurrentChordNamePrefs);
  CChordNamePrefs german = CurrentChordNamePrefs;
  german.mGermanB = true;
  CheckText(text, german);

  // The scale word from any position: the position moves forward and stays
  // in the converted text.
  std::string converted(text);
  ConvertUtf8SharpAndFlatToAscii(converted);
  const int start = size == 0 ? 0 : static_cast<int>(data[0] % (converted.size() + 2)) - 1;
  int pos = start;
  const CSemitones mask = _SemitonesScaleFromString(text, pos);
  Check(mask.Word() != 0 && mask.Word() <= 0xFFF);
  if (start < 0 || static_cast<std::size_t>(start) > converted.size()) {
    Check(pos == start && mask == CSemitones(0xAB5));
  } else {
    Check(pos >= start && static_cast<std::size_t>(pos) <= converted.size());
  }
  return 0;
}
