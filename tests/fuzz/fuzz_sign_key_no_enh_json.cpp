// Reads arbitrary bytes as JSON through the reader of key signatures without
// spelling, checks the ranges of what it gives, and that the writer's text of
// the result reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using tessaloom::CSignKeyNoEnh;
using tessaloom::TSignKeyTypeNoUndef;

using fuzz_support::Check;

void CheckRead(tessaloom::platform::JsonValue const& dict) {
  const CSignKeyNoEnh key = CSignKeyNoEnh::FromJSONDict(dict);
  Check((key.mRootKeyNr >= 0 && key.mRootKeyNr <= 11) || key.mRootKeyNr == 15);
  Check(key.mSignKeyType == TSignKeyTypeNoUndef::Major || key.mSignKeyType == TSignKeyTypeNoUndef::Minor);

  std::ostringstream os;
  key.AppendJSONString(os);
  const auto again = tessaloom::platform::JsonDocument::Parse(os.str());
  Check(again.IsValid());
  Check(CSignKeyNoEnh::FromJSONDict(again.Root()) == key);

  // What a read key signature is used for.
  Check(key.SignKey().IsUndef() == key.IsUndef());
  const CSignKeyNoEnh parallel = key.ParallelSignKey();
  Check(key.IsUndef() ? parallel == key : parallel.ParallelSignKey() == key);
  (void)key.Name(tessaloom::CurrentChordNamePrefs);
  (void)key.TraceStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = tessaloom::platform::JsonDocument::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size));
  CheckRead(doc.Root());
  return 0;
}
