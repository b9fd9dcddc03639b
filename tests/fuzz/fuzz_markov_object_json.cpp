// Reads arbitrary bytes as the JSON text of one Markov symbol: the symbol is
// of a kind the reader makes, and its own text reads back as a symbol whose
// text is the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/markov/markov_object.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;
using Helper = CMarkovObject::JSONDeserialization_Helper;

using fuzz_support::Check;

std::string Text(CMarkovObject const& object) {
  std::ostringstream os;
  object.AppendJSONString(os);
  return os.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMarkovObject read =
      Helper::CMarkovObjectFromJSONString(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(read.Type == 1 || (read.Type >= 4 && read.Type <= 7));
  Check(read.Type == TMarkovObjectType_BareIndex || read.Index == -1);
  // Lengths are written with two decimals: the first text may round, the
  // second is the same as the first.
  const std::string text = Text(read);
  const CMarkovObject once = Helper::CMarkovObjectFromJSONString(text);
  Check(once.Type == read.Type);
  Check(Text(once) == text);
  Check(Helper::CMarkovObjectFromJSONString(Text(once)) == once);
  (void)(read < once);
  return 0;
}
