// Reads arbitrary bytes as a key-signature kind word, as the JSON of a key
// signature and as a signs count, and checks what comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_type.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using tessaloom::CSignKeyHeavy;
using tessaloom::TSignKeyType;
using tessaloom::TSignKeyTypeNoUndef;

using fuzz_support::Check;

std::string Json(CSignKeyHeavy const& key) {
  std::ostringstream os;
  key.AppendJSONString(os);
  return os.str();
}

// A key signature is undefined, or a root 0..11 with a major or minor scale
// that survives its own JSON.
void CheckKeySignature(CSignKeyHeavy const& key) {
  if (!key.IsUndef()) {
    Check(key.RootNote().mNoteNr >= 0 && key.RootNote().mNoteNr <= 11);
    Check(key.mScaleType == tessaloom::st_maj || key.mScaleType == tessaloom::st_min);
  }
  (void)key.Name(tessaloom::CurrentChordNamePrefs);
  (void)key.TraceStr();
  const auto doc = tessaloom::platform::JsonDocument::Parse(Json(key));
  Check(doc.IsValid());
  Check(CSignKeyHeavy::FromJSONDict(doc.Root()) == key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const TSignKeyType type = tessaloom::SignKeyTypeFromString(text);
  Check(type == (text == "maj"   ? TSignKeyType::Major
                 : text == "min" ? TSignKeyType::Minor
                                 : TSignKeyType::Undef));
  const TSignKeyTypeNoUndef noUndef = tessaloom::SignKeyTypeNoUndefFromString(text);
  Check(noUndef == (text == "min" ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major));

  const auto doc = tessaloom::platform::JsonDocument::Parse(text);
  CheckKeySignature(CSignKeyHeavy::FromJSONDict(doc.Root()));

  // The first four bytes as a count of any size, the fifth as the kind.
  if (size >= 5) {
    std::int32_t count = 0;
    std::memcpy(&count, data, sizeof count);
    const auto kind = (data[4] & 1) != 0 ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major;
    CSignKeyHeavy key;
    key.SetFromSignsCountAndType(count, kind);
    Check(!key.IsUndef());
    Check(key.SignKeyType() == kind);
    Check(key.SignsCount() >= -7 && key.SignsCount() <= 7);
    Check((key.SignsCount() - static_cast<long long>(count)) % 12 == 0);
    CheckKeySignature(key);
  }
  return 0;
}
