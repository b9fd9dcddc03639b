// Pitch-name parser: any text gives -1 or a pitch 0..127, and every pitch's
// name reads back as that pitch.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessaloom/chordgrid/gch_short_tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int pitch = tessaloom::GChMidiPitchForPitchString(text);
  if (pitch < -1 || pitch > 127) std::abort();
  if (pitch >= 0 && tessaloom::GChMidiPitchForPitchString(tessaloom::GChMidiPitchDefaultName(pitch)) != pitch) {
    std::abort();
  }
  return 0;
}
