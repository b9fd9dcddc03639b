// Imports arbitrary bytes as a MusicXML document, once walking the loaded
// tree and once parsing the bytes again: both must hold the import's
// invariants and send the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "tests/fuzz/musicxml_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::int64_t> logs[2];
  bool oks[2] = {false, false};
  for (int pass = 0; pass < 2; ++pass) {
    tessaloom::MusicXmlParser parser;
    parser.SetAlertPresenter([](const tessaloom::MusicXmlAlert&) {});
    parser.SetEventPassWalksTree(pass == 0);
    auto delegate = std::make_shared<fuzz::CheckingDelegate>();
    tessaloom::platform::Error error;
    oks[pass] = parser.parseData(bytes, delegate, &error);
    fuzz::CheckOutcome(oks[pass], error, *delegate);
    logs[pass] = delegate->log;
  }
  if (oks[0] != oks[1] || logs[0] != logs[1]) std::abort();
  return 0;
}
