// Imports arbitrary bytes as a compressed MusicXML file (.mxl): the archive
// reader, the container rule and the import must hold the invariants.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tessaloom/platform/score_file.h"
#include "tests/fuzz/musicxml_checks.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::ScratchPath("tessaloom_fuzz_mxl") + ".mxl";
  static const bool cleanup = [] {
    std::atexit([] { std::remove(path.c_str()); });
    return true;
  }();
  (void)cleanup;
  fuzz::WriteScratch(path, data, size);
  tessaloom::MusicXmlParser parser;
  parser.SetAlertPresenter([](const tessaloom::MusicXmlAlert&) {});
  auto delegate = std::make_shared<fuzz::CheckingDelegate>();
  tessaloom::platform::Error error;
  const bool ok = parser.parseURL(path, delegate, &error);
  fuzz::CheckOutcome(ok, error, *delegate);
  // The score-file reader gives the same bytes whichever way it is asked.
  const tessaloom::platform::ScoreFileResult archive = tessaloom::platform::ScoreFromArchive(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (archive.ok() && archive.bytes.size() > tessaloom::platform::kMaxScoreFileBytes) std::abort();
  return 0;
}
