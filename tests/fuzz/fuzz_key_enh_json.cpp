// Reads arbitrary bytes as JSON through the key reader, checks the ranges of
// what it gives, and that the writer's text of the result reads back as the
// same key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/key_enh.h"

namespace {

using tessaloom::CKeyEnh;

CKeyEnh Read(const tessaloom::platform::JsonValue& dict) {
  return CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(dict);
}

void Check(const tessaloom::platform::JsonValue& dict) {
  const CKeyEnh key = Read(dict);
  if (!((key.mKeyNr >= 0 && key.mKeyNr <= 11) || key.mKeyNr == 15)) std::abort();
  if (!((key.mEnh >= -1 && key.mEnh <= 5) || key.mEnh == 7)) std::abort();
  std::ostringstream os;
  key.AppendJSONString(os);
  const auto again = tessaloom::platform::JsonDocument::Parse(os.str());
  if (!again.IsValid() || Read(again.Root()) != key) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = tessaloom::platform::JsonDocument::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size));
  Check(doc.Root());
  // Records that hold a key write it under "CKeyEnh".
  Check(doc.Root()[CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_CKeyEnh]);
  return 0;
}
