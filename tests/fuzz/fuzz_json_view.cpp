// Parses arbitrary bytes as JSON and reads through the view as the library's
// dictionary readers do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessaloom/platform/json.h"

namespace {

void Walk(const tessaloom::platform::JsonValue& v, int depth) {
  if (depth > tessaloom::platform::JsonDocument::kMaxDepth + 1) std::abort();
  (void)v.IntegerValue();
  (void)v.DoubleValue();
  (void)v.StringValue();
  for (const auto& key : v.Keys()) Walk(v[key], depth + 1);
  for (std::size_t i = 0; v.IsArray() && i < v.size(); ++i) Walk(v[i], depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = tessaloom::platform::JsonDocument::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (doc.IsValid() == doc.Root().IsMissing()) std::abort();
  Walk(doc.Root(), 0);
  return 0;
}
