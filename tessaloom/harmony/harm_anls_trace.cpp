#include "tessaloom/harmony/harm_anls_trace.h"

#include <ostream>
#include <string>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {

namespace {

void ChordText(std::ostream& os, CHarmAnlsChord const& chord) {
  os << chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(CurrentChordNamePrefs) << "  RootKeyEnh ";
  TraceStream(os, chord.mRootKeyEnh);
  os << ", BassKeyEnh ";
  TraceStream(os, chord.mBassKeyEnh);
  os << ", Semitones ";
  TraceStream(os, chord.mSemitones);
  os << ", RootDistToHarmCenter " << platform::PaddedIntText(chord.mRootDistToHarmCenter, 2)
     << ", BassDistToHarmCenter " << platform::PaddedIntText(chord.mBassDistToHarmCenter, 2) << ", ";
}

template <class T, class Write>
std::string Text(T const& value, Write write) {
  return platform::StreamText([&](std::ostream& os) { write(os, value); });
}

}  // namespace

// ------------------------------------------------------------ CHarmAnlsChord

void TraceStream(std::ostream& os, CHarmAnlsChord const& chord) {
  os << "CHarmAnlsChord:";
  ChordText(os, chord);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsChord const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CHarmAnlsChord::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChord const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsChord::TraceBriefString() const { return TraceString(); }
void CHarmAnlsChord::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChord::TraceBrief() const { platform::WriteToStdout(TraceString()); }
const char* CHarmAnlsChord::TraceStr() const { return platform::CopyToTraceBuffer<CHarmAnlsChord>(TraceString()); }

// ------------------------------------------------------------ CHarmAnlsChordWithPos

void TraceStream(std::ostream& os, CHarmAnlsChordWithPos const& chord) {
  os << "CHarmAnlsChordWithPos: Pos ";
  harmony_internal::AppendJSONPosition(os, chord.mPosition);
  os << ", ";
  ChordText(os, chord);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsChordWithPos const& chord) {
  if (chord.IsUndef()) {
    os << '-';
  } else {
    os << chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(ChordNamePrefsNonUTF8);
  }
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsChordWithPos const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CHarmAnlsChordWithPos::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChordWithPos const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsChordWithPos::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChordWithPos const& c) { TraceStreamBrief(os, c); });
}
void CHarmAnlsChordWithPos::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChordWithPos::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsChordWithPos::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsChordWithPos>(TraceBriefString());
}

// ------------------------------------------------------------ CHarmAnlsChordWithLength

void TraceStream(std::ostream& os, CHarmAnlsChordWithLength const& chord) {
  os << "CHarmAnlsChordWithLength: Length ";
  harmony_internal::AppendJSONPosition(os, chord.mLength);
  os << ", ";
  ChordText(os, chord);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsChordWithLength const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CHarmAnlsChordWithLength::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChordWithLength const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsChordWithLength::TraceBriefString() const { return TraceString(); }
void CHarmAnlsChordWithLength::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChordWithLength::TraceBrief() const { platform::WriteToStdout(TraceString()); }
const char* CHarmAnlsChordWithLength::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsChordWithLength>(TraceString());
}

}  // namespace tessaloom
