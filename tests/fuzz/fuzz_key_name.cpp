// Reads arbitrary bytes as a key name and checks the reader's invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"

namespace {

using tessaloom::CKeyEnh;

bool IsValidKeyNr(int key) { return (key >= 0 && key <= 11) || key == 15; }
bool IsValidEnh(tessaloom::TEnh e) { return (e >= -1 && e <= 5) || e == 7; }

void Check(std::string_view text, const tessaloom::CChordNamePrefs& prefs) {
  CKeyEnh key = tessaloom::CKeyEnh_Cis;
  int index = -1;
  key.SetFromString(text, &index, prefs);
  if (!IsValidKeyNr(key.mKeyNr) || !IsValidEnh(key.mEnh)) std::abort();

  // The index is a position in the text with its Unicode signs converted.
  std::string converted(text);
  tessaloom::ConvertUtf8SharpAndFlatToAscii(converted);
  if (index < 0 || static_cast<std::size_t>(index) > converted.size()) std::abort();
  if ((index == 0) != (key == tessaloom::CKeyEnh_Undef)) std::abort();

  // Reading the converted text gives the same key at the same index.
  CKeyEnh fromConverted;
  int convertedIndex = -1;
  fromConverted.SetFromString(converted, &convertedIndex, prefs);
  if (fromConverted != key || convertedIndex != index) std::abort();

  (void)tessaloom::KeyNrAndEnhToName(key.mKeyNr, key.mEnh, prefs);
  const CKeyEnh moved = key + static_cast<int>(text.size() * 7919u);
  if (!IsValidKeyNr(moved.mKeyNr) || !IsValidEnh(moved.mEnh)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, tessaloom::CurrentChordNamePrefs);
  tessaloom::CChordNamePrefs germanB = tessaloom::CurrentChordNamePrefs;
  germanB.mGermanB = true;
  Check(text, germanB);
  return 0;
}
