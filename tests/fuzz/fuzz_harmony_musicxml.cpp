// Reads arbitrary bytes as a MusicXML document in memory through the
// chord-symbol reader: every load ends (a walk that would not end fails the
// load), with harmonies that follow each other at finite positions, and the
// chords an analysis takes in order. Then the repeated-sequence search on
// those chords.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tessaloom/harmony/musicxml_doc.h"
#include "tests/fuzz/harmony_input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tessaloom;
  TMusicXMLDoc doc;
  platform::Error error;
  const bool ok = doc.LoadFromMusicXMLBytes(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  fuzz_harmony_inputs::Check(ok || !error.domain.empty());
  fuzz_harmony_inputs::CheckDocument(doc);
  const TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(doc);
  if (chords.mChords.size() <= 2048) fuzz_harmony_inputs::CheckCopies(chords.mChords);
  return 0;
}
