// Reads arbitrary bytes as a key-signature name and checks what the parser
// makes of it: root and kind in range, the three forms agreeing, the kind
// word's position inside the text, and the names of a key signature reading
// back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/sign_key_code.h"
#include "tessaloom/theory/sign_key_parser.h"
#include "tests/fuzz/scale_checks.h"

namespace {

using namespace tessaloom;
using fuzz_scale::Check;

void CheckText(std::string_view text, CChordNamePrefs const& prefs) {
  CSignKeyLite lite(CKeyEnh_Fis, TSignKeyType::Undef);
  SetFromString(text, lite, prefs);
  Check(fuzz_chord::InRange(lite.mRootKeyEnh));
  Check(lite.mSignKeyType == TSignKeyType::Major || lite.mSignKeyType == TSignKeyType::Minor);

  CSignKeyNoEnh noEnh(3, TSignKeyTypeNoUndef::Minor);
  SetFromString(text, noEnh, prefs);
  Check(noEnh == lite.ToSignKeyNoEnh());
  CSignKeyHeavy heavy(CKeyEnh_D, TSignKeyTypeNoUndef::Minor);
  SetFromString(text, heavy, prefs);
  Check(heavy.IsUndef() == (lite.mRootKeyEnh.mKeyNr == 15));
  Check(heavy == lite.ToSignKeyHeavy());

  // The code of a key signature decodes to it.
  const unsigned char code = ToSignKeyInEv(lite.mRootKeyEnh, lite.mSignKeyType);
  Check(code <= 30);
  if (code != 15) Check(ToSignKeyLite(code).mRootKeyEnh.mKeyNr == lite.mRootKeyEnh.mKeyNr);

  if (fuzz_scale::NameReadsBack(lite.mRootKeyEnh) && !prefs.mGermanB) {
    for (const std::string& name : {lite.NameShort(prefs), lite.NameLong(prefs)}) {
      CSignKeyLite back;
      SetFromString(name, back, prefs);
      Check(back == lite);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text, CurrentChordNamePrefs);
  CChordNamePrefs german = CurrentChordNamePrefs;
  german.mGermanB = true;
  CheckText(text, german);
  Check(CSignKeyLite(text) == CSignKeyLite(std::string(text).c_str()) || text.find('\0') != std::string_view::npos);

  std::string converted(text);
  ConvertUtf8SharpAndFlatToAscii(converted);
  const int start = size == 0 ? 0 : static_cast<int>(data[0] % (converted.size() + 2)) - 1;
  int pos = start;
  const TSignKeyType kind = _SignKeyTypeFromString(text, pos);
  Check(kind == TSignKeyType::Major || kind == TSignKeyType::Minor);
  if (start < 0 || static_cast<std::size_t>(start) > converted.size()) {
    Check(pos == start);
  } else {
    Check(pos >= start && static_cast<std::size_t>(pos) <= converted.size());
  }
  return 0;
}
