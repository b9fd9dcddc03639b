/*
 * Writes the analysis records as text in a full and a brief form, each record building on the
 * writers of what it holds: the analyser on the key signatures, these on the centres, these on the
 * chords. The free functions do the writing into a stream. The member functions run them through
 * Text to get a string, which is then printed, returned or copied for a C string. Where a record
 * has a brief form of its own, TraceStr uses that one, otherwise the full text.
 */
#include "tessaloom/harmony/harm_anls_trace.h"

#include <ostream>
#include <string>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

// The common tail of the full forms of all three chord records; each caller writes its own label
// and position or length first. The name follows CurrentChordNamePrefs, so the same chord can read
// differently after that setting changes. The text ends in ", " even though nothing follows it.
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

// Callers pass a lambda and not the name TraceStream, because the type Write cannot be deduced
// from an overloaded name. The lambda also lets the list writers be called with their default
// title, which a function pointer would lose.
template <class T, class Write>
std::string Text(T const& value, Write write) {
  return platform::StreamText([&](std::ostream& os) { write(os, value); });
}

// The probability times 100 without decimals (halves to the even
// neighbour) and "%".
std::string Percent(double probability) { return platform::FixedText(probability * 100.0, 0) + "%"; }

// The exact comparison works because the undefined value is a marker that is stored as it stands
// and not calculated. A probability of 0 counts as defined and is written as "0%".
bool HasProbability(double probability) { return probability != harmony_internal::kUndefDouble; }

// "{", each element's brief form and a blank, "}".
template <class List, class Brief>
void BriefList(std::ostream& os, List const& list, Brief brief) {
  // The blank follows each element, the last one too, so two chords give "{C G7 }" and an empty
  // list gives "{}".
  os << '{';
  for (auto const& element : list) {
    brief(os, element);
    os << ' ';
  }
  os << '}';
}

// Generic lambdas, so that the element type of the list picks the TraceStream overload when the
// template is instantiated. One object thus serves the lists of chords, centres and key signatures
// alike.
constexpr auto kFull = [](std::ostream& os, auto const& element) { TraceStream(os, element); };
// Usable only for elements that have a TraceStreamBrief overload, which CHarmAnlsChord lacks.
constexpr auto kBrief = [](std::ostream& os, auto const& element) { TraceStreamBrief(os, element); };

}  // namespace

// ------------------------------------------------------------ CHarmAnlsChord

void TraceStream(std::ostream& os, CHarmAnlsChord const& chord) {
  os << "CHarmAnlsChord:";
  ChordText(os, chord);
}

// Insertion gives the full form for this record and for the others below.
std::ostream& operator<<(std::ostream& os, CHarmAnlsChord const& chord) {
  TraceStream(os, chord);
  return os;
}

std::string CHarmAnlsChord::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChord const& c) { TraceStream(os, c); });
}
// This record has no shorter form, so the brief members return and print the full text.
std::string CHarmAnlsChord::TraceBriefString() const { return TraceString(); }
void CHarmAnlsChord::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChord::TraceBrief() const { platform::WriteToStdout(TraceString()); }
// The characters are copied because TraceString returns a temporary that ends with this statement;
// a pointer into it would dangle.
const char* CHarmAnlsChord::TraceStr() const { return platform::CopyToTraceBuffer<CHarmAnlsChord>(TraceString()); }

// ------------------------------------------------------------ CHarmAnlsChordWithPos

void TraceStream(std::ostream& os, CHarmAnlsChordWithPos const& chord) {
  os << "CHarmAnlsChordWithPos: Pos ";
  // Uses the JSON writer's number form, so a position of 4 appears as "  4.00" and lines up with
  // its neighbours in a listing.
  harmony_internal::AppendJSONPosition(os, chord.mPosition);
  os << ", ";
  ChordText(os, chord);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsChordWithPos const& chord) {
  // Tested first because a chord without root has no name to write. The dash keeps its place in a
  // brief list, so the n-th entry still belongs to the n-th chord.
  if (chord.IsUndef()) {
    os << '-';
  } else {
    // The preferences are fixed here and do not follow CurrentChordNamePrefs, so the brief text
    // stays the same whatever that setting is.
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
// Unlike the plain chord, this record has a real brief form, so TraceString and TraceBriefString
// differ and TraceStr takes the shorter one.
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
  // Same number form as the position above; a length of 1.5 appears as "  1.50".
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
// No TraceStreamBrief exists for this record either, so all its members give the full text.
std::string CHarmAnlsChordWithLength::TraceBriefString() const { return TraceString(); }
void CHarmAnlsChordWithLength::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChordWithLength::TraceBrief() const { platform::WriteToStdout(TraceString()); }
const char* CHarmAnlsChordWithLength::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsChordWithLength>(TraceString());
}

// ------------------------------------------------------------ lists of chords

void TraceStream(std::ostream& os, CHarmAnlsChords const& chords, std::string const& title) {
  // Each element goes through the CHarmAnlsChordWithPos writer, so every entry shows its position
  // before the chord text.
  harmony_internal::TraceListing(os, title, chords, kFull);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsChords const& chords) { BriefList(os, chords, kBrief); }

std::ostream& operator<<(std::ostream& os, CHarmAnlsChords const& chords) {
  // Called without a title, so the default from the declaration, the class name, heads the
  // listing. The other list operators below do the same.
  TraceStream(os, chords);
  return os;
}

std::string CHarmAnlsChords::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChords const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsChords::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChords const& c) { TraceStreamBrief(os, c); });
}
void CHarmAnlsChords::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChords::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsChords::TraceStr() const { return platform::CopyToTraceBuffer<CHarmAnlsChords>(TraceBriefString()); }

void TraceStream(std::ostream& os, CHarmAnlsChordsSet const& chords, std::string const& title) {
  harmony_internal::TraceListing(os, title, chords, kFull);
}

// The elements are plain chords without a brief writer, hence kFull inside the braces. Each
// element's text already ends in ", " and BriefList adds another blank after it, which makes this
// form much longer than that of CHarmAnlsChords.
void TraceStreamBrief(std::ostream& os, CHarmAnlsChordsSet const& chords) { BriefList(os, chords, kFull); }

std::ostream& operator<<(std::ostream& os, CHarmAnlsChordsSet const& chords) {
  TraceStream(os, chords);
  return os;
}

std::string CHarmAnlsChordsSet::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChordsSet const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsChordsSet::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsChordsSet const& c) { TraceStreamBrief(os, c); });
}
void CHarmAnlsChordsSet::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsChordsSet::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsChordsSet::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsChordsSet>(TraceBriefString());
}

// ------------------------------------------------------------ centres

namespace harmony_internal {

// A centre holds only a root and a semitone mask, so a temporary scale is filled from the two to
// obtain a name.
void TraceScaleText(std::ostream& os, CHarmCenterLite const& centre) {
  CScaleHeavy scale;
  scale.SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(centre.mRootKeyEnh, centre.mSemitones);
  // The labels have no blank behind them, unlike those in ChordText, so the root of C reads
  // "RootKeyEnhCKeyEnh: (C, neutral)".
  os << "CScaleLite: " << scale.FullName(CurrentChordNamePrefs) << ", RootKeyEnh";
  TraceStream(os, centre.mRootKeyEnh);
  os << ", Semitones";
  TraceStream(os, centre.mSemitones);
}

}  // namespace harmony_internal

void TraceStream(std::ostream& os, CHarmAnlsCenter const& centre) {
  os << "CHarmAnlsCenter: Position ";
  harmony_internal::AppendJSONPosition(os, centre.mPosition);
  os << ", HarmCenter ";
  harmony_internal::TraceScaleText(os, centre.mHarmCenter);
  os << ", ";
  // Without a probability the whole field is left out, label included. With 0.25 it reads
  // "Probability 25%, ".
  if (HasProbability(centre.mProbability)) os << "Probability " << Percent(centre.mProbability) << ", ";
  os << "HarmChords:";
  // Ends the line first, so that the title of the chord listing starts a line of its own.
  harmony_internal::AppendJSONLineEnd(os);
  TraceStream(os, centre.mHarmChords);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsCenter const& centre) {
  os << "(HC " << centre.mHarmCenter.NameShort(ChordNamePrefsNonUTF8);
  // The blank belongs to the percentage, so a centre without probability has its colon directly
  // after the name.
  if (HasProbability(centre.mProbability)) os << ' ' << Percent(centre.mProbability);
  os << ": ";
  // Supplies its own braces, which stay inside the parentheses of the centre.
  TraceStreamBrief(os, centre.mHarmChords);
  os << ')';
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenter const& centre) {
  TraceStream(os, centre);
  return os;
}

std::string CHarmAnlsCenter::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsCenter const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsCenter::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsCenter const& c) { TraceStreamBrief(os, c); });
}
void CHarmAnlsCenter::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCenter::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsCenter::TraceStr() const { return platform::CopyToTraceBuffer<CHarmAnlsCenter>(TraceBriefString()); }

void TraceStream(std::ostream& os, CHarmAnlsCenters const& centres, std::string const& title) {
  harmony_internal::TraceListing(os, title, centres, kFull);
}

// Braces nest here: the outer pair holds the centres, and each centre holds a pair around its
// chords.
void TraceStreamBrief(std::ostream& os, CHarmAnlsCenters const& centres) { BriefList(os, centres, kBrief); }

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenters const& centres) {
  TraceStream(os, centres);
  return os;
}

std::string CHarmAnlsCenters::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsCenters const& c) { TraceStream(os, c); });
}
std::string CHarmAnlsCenters::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsCenters const& c) { TraceStreamBrief(os, c); });
}
void CHarmAnlsCenters::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCenters::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsCenters::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsCenters>(TraceBriefString());
}

// ------------------------------------------------------------ key signatures

void TraceStream(std::ostream& os, CHarmAnlsSignKey const& signKey) {
  os << "CHarmAnlsSignKey: ";
  // The full form is the JSON text itself, centres included, so a change to the JSON writer
  // changes this trace as well.
  signKey.AppendJSONString(os);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsSignKey const& signKey) {
  os << "(HK ";
  const CKeyEnh root = signKey.mSignKey.mRootKeyEnh;
  // True when either the root or the kind is missing. A key signature with a valid root but an
  // undefined kind therefore shows "Undef" and not its root.
  if (signKey.IsUndef()) {
    os << "Undef";
  } else {
    os << KeyNrAndEnhToName(root.mKeyNr, root.mEnh, ChordNamePrefsNonUTF8);
    // Only minor is marked: A minor gives "Am", while a major key shows the bare root name.
    if (signKey.mSignKey.mSignKeyType == TSignKeyType::Minor) os << 'm';
  }
  if (HasProbability(signKey.mProbability)) os << ' ' << Percent(signKey.mProbability);
  os << ": ";
  // Completes the nesting, as in "(HK Am 25%: {...})" for a probability of 0.25, with one entry
  // per centre inside the braces.
  TraceStreamBrief(os, signKey.mHarmCenters);
  os << ')';
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsSignKey const& signKey) {
  TraceStream(os, signKey);
  return os;
}

std::string CHarmAnlsSignKey::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsSignKey const& k) { TraceStream(os, k); });
}
std::string CHarmAnlsSignKey::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsSignKey const& k) { TraceStreamBrief(os, k); });
}
void CHarmAnlsSignKey::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsSignKey::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsSignKey::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsSignKey>(TraceBriefString());
}

void TraceStream(std::ostream& os, CHarmAnlsSignKeys const& signKeys, std::string const& title) {
  // An entry can span several lines here, because the JSON text of a key signature contains line
  // ends.
  harmony_internal::TraceListing(os, title, signKeys, kFull);
}

void TraceStreamBrief(std::ostream& os, CHarmAnlsSignKeys const& signKeys) { BriefList(os, signKeys, kBrief); }

std::ostream& operator<<(std::ostream& os, CHarmAnlsSignKeys const& signKeys) {
  TraceStream(os, signKeys);
  return os;
}

std::string CHarmAnlsSignKeys::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsSignKeys const& k) { TraceStream(os, k); });
}
std::string CHarmAnlsSignKeys::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmAnlsSignKeys const& k) { TraceStreamBrief(os, k); });
}
void CHarmAnlsSignKeys::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsSignKeys::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsSignKeys::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsSignKeys>(TraceBriefString());
}

// ------------------------------------------------------------ the analyser

void TraceStream(std::ostream& os, CHarmonicAnalyse const& analyser) {
  os << "CHarmonicAnalyse: ";
  // The listing brings its own title, so the label of the analyser is followed by that of the key
  // signature list.
  TraceStream(os, analyser.mHarmSignKeys);
}

void TraceStreamBrief(std::ostream& os, CHarmonicAnalyse const& analyser) {
  // Adds no label, so the brief text equals that of the list alone, and an analyser without key
  // signatures gives "{}".
  TraceStreamBrief(os, analyser.mHarmSignKeys);
}

std::ostream& operator<<(std::ostream& os, CHarmonicAnalyse const& analyser) {
  TraceStream(os, analyser);
  return os;
}

std::string CHarmonicAnalyse::TraceString() const {
  return Text(*this, [](std::ostream& os, CHarmonicAnalyse const& a) { TraceStream(os, a); });
}
std::string CHarmonicAnalyse::TraceBriefString() const {
  return Text(*this, [](std::ostream& os, CHarmonicAnalyse const& a) { TraceStreamBrief(os, a); });
}
void CHarmonicAnalyse::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmonicAnalyse::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
// Copies the brief text of the whole result, so the string grows with the number of chords
// analysed.
const char* CHarmonicAnalyse::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmonicAnalyse>(TraceBriefString());
}

}  // namespace tessaloom
