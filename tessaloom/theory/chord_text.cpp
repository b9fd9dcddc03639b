// The texts of a full chord: built from a chord symbol, its JSON object and
// its trace text.
#include <ostream>
#include <string>
#include <string_view>

#include "tessaloom/platform/container_trace.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_parser.h"

namespace tessaloom {

// Carries a chord between text and notes. The constructors and the member SetFromString hand the
// symbol to the namespace-level function, which works on an already constructed chord. In the
// other direction AppendJSONString writes the JSON object, while the trace is composed only in
// TraceStream, on which the stream operator, the trace strings and the stdout output rest.
// TraceForInitializerList stands apart and traces the interval set.
CChordHeavy::CChordHeavy(std::string_view text, CChordNamePrefs const& prefs) : CChordHeavy(DefaultWrapIntvl) {
  tessaloom::SetFromString(text, *this, prefs);
}

// A null pointer is read as empty text, because building a string_view from null is undefined.
CChordHeavy::CChordHeavy(char const* text, CChordNamePrefs const& prefs)
    : CChordHeavy(text == nullptr ? std::string_view() : std::string_view(text), prefs) {}

void CChordHeavy::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  // The qualification is needed: unqualified, the name would find this two-argument member, which
  // hides the namespace-level function.
  tessaloom::SetFromString(text, *this, prefs);
}

std::ostream& CChordHeavy::AppendJSONString(std::ostream& os) const {
  os << "{\"root\":";
  mRootNote.AppendJSONString(os);
  os << ",\"basic\":" << platform::IntText(BasicChord()) << ",\"notes\":[";
  bool first = true;
  for (CNote const& note : mNotes) {
    // The comma precedes each note but the first, so a chord without notes gives [] and two notes
    // give one comma.
    if (!first) os << ',';
    first = false;
    note.AppendJSONString(os);
  }
  return os << "]}";
}

void TraceStream(std::ostream& os, CChordHeavy const& chord) {
  const CChordNamePrefs& prefs = CurrentChordNamePrefs;
  // Named first: naming may respell the lowest note.
  const std::string name = chord.Name(prefs);
  const CNote& root = chord.RootNote();
  const CNote& bass = chord.BassNote();
  os << "CChordHeavy: Name " << name << ", RootNote " << root.Name(prefs) << " (Enh " << root.mEnh
     << "), BassNote " << bass.Name(prefs) << " (Enh " << bass.mEnh << "), Notes: ";
  TraceOutContainerBegin(os, std::string(), static_cast<int>(chord.Notes().size()), std::string(), 2);
  for (CNote const& note : chord.Notes()) os << note << ' ';
  TraceOutContainerEnd(os);
  os << '\n' << std::flush;
}

std::ostream& operator<<(std::ostream& os, CChordHeavy const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CChordHeavy::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CChordHeavy::TraceBriefString() const { return TraceString(); }

void CChordHeavy::Trace() const { platform::WriteToStdout(TraceString()); }

void CChordHeavy::TraceBrief() const { Trace(); }

// TraceString() returns a temporary that ends with this statement, so the pointer must come from a
// copy of it.
const char* CChordHeavy::TraceStr() const { return platform::CopyToTraceBuffer<CChordHeavy>(TraceString()); }

void CChordHeavy::TraceForInitializerList() const { IntvlSet().TraceForInitializerList(); }

}  // namespace tessaloom
