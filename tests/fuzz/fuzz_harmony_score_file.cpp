// Opens arbitrary bytes as a score file, plain or compressed (.mxl), through
// the chord-symbol reader's file entry: every open ends, a failure names its
// domain, and the document read is sound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tessaloom/harmony/musicxml_doc.h"
#include "tests/fuzz/harmony_input_checks.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tessaloom;
  static const std::string path = fuzz::ScratchPath("tessaloom_fuzz_score") + ".mxl";
  static const bool cleanup = [] {
    std::atexit([] { std::remove(path.c_str()); });
    return true;
  }();
  (void)cleanup;
  fuzz::WriteScratch(path, data, size);
  TMusicXMLDoc doc;
  platform::Error error;
  const bool ok = doc.LoadFromMusicXMLFile(path, &error);
  fuzz_harmony_inputs::Check(ok || !error.domain.empty());
  fuzz_harmony_inputs::CheckDocument(doc);
  return 0;
}
