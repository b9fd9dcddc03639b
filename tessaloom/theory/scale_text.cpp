// The texts of a full scale: its name, its JSON object and its trace line.
#include <ostream>
#include <string>

#include "tessaloom/platform/container_trace.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

// The root is spelled from its key number and accidental under the given preferences, so the same
// scale can read differently under other preferences. The scale word comes from the active
// definition and is the same under all of them.
std::string CScaleHeavy::FullName(CChordNamePrefs const& prefs) const {
  std::string name = KeyNrAndEnhToName(RootKeyNr(), mRootNote.mEnh, prefs);
  // A definition without a name gives the root alone, with no trailing blank.
  if (!mActiveScaleData.name.empty()) {
    name += ' ';
    name += mActiveScaleData.name;
  }
  return name;
}

// Only the root and the type word are written. A custom scale is stored as "custom" without its
// degrees, so they cannot be restored from this text.
void CScaleHeavy::AppendJSONString(std::ostream& os) const {
  os << "{\"root\":";
  mRootNote.AppendJSONString(os);
  os << ",\"type\":\"";
  ToJSONString(os, mScaleType);
  os << "\"}";
}

std::ostream& TraceStream(std::ostream& os, CScaleHeavy const& scale) {
  const TScaleData& data = scale.mActiveScaleData;
  os << "CScaleHeavy: Name " << scale.FullName(CurrentChordNamePrefs) << ", RootNote "
     << scale.mRootNote.Name(CurrentChordNamePrefs) << " (Enh " << scale.mRootNote.mEnh << ")"
     << " mActiveScaleData: name " << data.name << ", type " << data.type << ", degreesPerOctave "
     << platform::IntText(data.degreesPerOctave);
  TraceOutContainerBeginThreadSafe(os, std::string(), 12, std::string(), 2);
  // All twelve offsets are written whatever the degree count, so a pentatonic scale shows seven
  // padding zeros after its five degrees.
  for (std::int32_t offset : data.degreeToRootOffsetIntvl) os << platform::IntText(offset) << ", ";
  TraceOutContainerEndThreadSafe(os);
  os << ", mode " << platform::IntText(data.mode) << " KeyEnh: ";
  for (int key = 0; key < 12; ++key) {
    if (key != 0) os << ", ";
    os << scale.mKeyEnh[key];
  }
  return os << '\n' << std::flush;
}

std::ostream& operator<<(std::ostream& os, CScaleHeavy const& scale) { return TraceStream(os, scale); }

std::string CScaleHeavy::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CScaleHeavy::TraceBriefString() const { return TraceString(); }

void CScaleHeavy::Trace() const { platform::WriteToStdout(TraceString()); }

void CScaleHeavy::TraceBrief() const { Trace(); }

// The string is a temporary that dies when this function returns, so its text is copied to the
// trace buffer before a pointer is handed out.
const char* CScaleHeavy::TraceStr() const { return platform::CopyToTraceBuffer<CScaleHeavy>(TraceString()); }

}  // namespace tessaloom
