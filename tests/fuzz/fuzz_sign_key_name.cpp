// Reads arbitrary bytes as a key-signature name and checks what the parser
// makes of it: root and kind in range, the three forms agreeing, the kind
// word's position inside the text, and the names of a key signature reading
// back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  fuzz_scale::ForDefaultAndGermanB([text](CChordNamePrefs const& prefs) { CheckText(text, prefs); });
  Check(CSignKeyLite(text) == CSignKeyLite(std::string(text).c_str()) || text.find('\0') != std::string_view::npos);
  TSignKeyType kind = TSignKeyType::Undef;
  fuzz_scale::CheckWordPosition(text, [&kind](std::string_view t, int& pos) { kind = _SignKeyTypeFromString(t, pos); });
  Check(kind == TSignKeyType::Major || kind == TSignKeyType::Minor);
  return 0;
}
