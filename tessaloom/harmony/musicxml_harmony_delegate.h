// MusicXmlParserHarmonyDelegate: the event handler behind TMusicXMLDoc. It
// collects the measures of every part in document order with their
// harmonies, repeat signs, endings, segno, coda and "D.S. al Coda" marks,
// rehearsal marks and signatures, and at the end of the document lays them
// out in playing order.
//
// What it reads, by element name: "measure", "harmony" (with "root-step",
// "root-alter", "bass-step", "bass-alter", "kind", "degree" and its
// "degree-value", "degree-alter", "degree-type"), "duration", "divisions",
// "beats", "beat-type", "fifths" and "mode" (a key without mode declares
// none), "repeat" (direction), "ending" (number, of any type), "segno",
// "coda", "rehearsal", "movement-title", and the "words" of a
// "direction-type" before a measure's first harmony: 2 to 4 characters with
// an "x" count the repeat ("3x"), "D.S. al Coda" jumps back to the segno,
// "/" starts a chord sequence. Numbers are integers read from the start of
// their text. Anything else is ignored.
//
// The playing order: a forward repeat starts a repeat of 2 passes (or the
// count of its backward repeat's words); endings other than the current
// pass are skipped; a backward repeat without any forward repeat before it
// repeats from the first measure. "D.S. al Coda" goes back to its segno,
// and the coda reached after the jump goes on at the next coda. The walk
// always ends: a backward repeat is taken at most count - 1 times, a D.S.
// needs an unused segno of its own, a repetition spans at least one
// measure, and after 100 times the file's measures laid out the walk stops
// (WalkStopped).
#ifndef TESSALOOM_HARMONY_MUSICXML_HARMONY_DELEGATE_H_
#define TESSALOOM_HARMONY_MUSICXML_HARMONY_DELEGATE_H_

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_harmony.h"
#include "tessaloom/platform/xml_events.h"

namespace tessaloom {

// One "measure" element as read.
struct TMusicXMLMeasure {
  std::vector<TMusicXMLHarmony> Harmonies;
  // Repeat-count words ("3x").
  std::vector<std::string> RepeatWords;
  // Not set; copied along with the measure.
  double StartPosition = -DBL_MAX;
  std::int32_t Beats = -1;
  std::int32_t BeatType = -1;
  std::int32_t RehearsalMark = 0;
  bool RepeatForward = false;
  bool RepeatBackward = false;
  bool Segno = false;
  bool Coda = false;
  bool DalSegnoAlCoda = false;
  bool ChordSequenceStart = false;
  // Index into the document's HarmSignKeys of the key declared here; -1 none.
  std::int32_t SignKeyIndex = -1;
  // The "number" of an ending of this measure; 0 none.
  std::int32_t EndingNumber = 0;
  // 2 with a forward repeat.
  std::int32_t RepeatCount = 1;
};

class MusicXmlParserHarmonyDelegate : public platform::XmlEventHandler {
 public:
  // The walk's limit: measures laid out per measure of the file.
  static constexpr std::size_t kMaxVisitsPerMeasure = 100;

  void StartDocument(platform::XmlEventSource& source) override;
  void StartElement(platform::XmlEventSource& source, std::string_view name,
                    platform::XmlAttributes attributes) override;
  void Text(platform::XmlEventSource& source, std::string_view text) override;
  void EndElement(platform::XmlEventSource& source, std::string_view name) override;
  // Lays the measures out (LayOut).
  void EndDocument(platform::XmlEventSource& source) override;

  // The measures read so far in playing order, once; later calls do
  // nothing. Called at the end of the document, and by the reader after a
  // fatal error for what was read.
  void LayOut();
  bool LaidOut() const { return mLaidOut; }
  // Whether the walk stopped at its limit.
  bool WalkStopped() const { return mWalkStopped; }

  // A copy of the document built.
  TMusicXMLDoc getDoc() const { return mMusicXMLDoc; }
  // The document built, moved out; the delegate keeps an empty one.
  TMusicXMLDoc TakeDoc() { return std::exchange(mMusicXMLDoc, TMusicXMLDoc()); }
  // Appends the measure's harmonies at *distToSongStart, which advances by
  // their lengths (`barIndex` is not used): an empty kind becomes "major",
  // a later "none" of the measure gets the root "N.C.".
  void appendHarmoniesToDoc(TMusicXMLMeasure const& measure, double* distToSongStart, std::int32_t barIndex);

  std::int32_t divisions() const { return mDivisions; }
  std::int32_t beatsNumerator() const { return mBeatsNumerator; }
  std::int32_t beatsDenominator() const { return mBeatsDenominator; }
  std::int32_t lastSegno() const { return mLastSegno; }
  std::int32_t lastCoda() const { return mLastCoda; }
  std::int32_t fifths() const { return mFifths; }
  std::string const& currentElementName() const { return mCurrentElementName; }
  std::string const& currentElementParentName() const { return mCurrentElementParentName; }
  std::uint64_t ixLastRepetitionStart() const { return mIxLastRepetitionStart; }
  std::vector<TMusicXMLMeasure> const& measures() const { return mMeasures; }
  std::vector<std::pair<std::int32_t, std::int32_t>> const& codaPairs() const { return mCodaPairs; }
  std::vector<std::pair<std::int32_t, std::int32_t>> const& segnoPairs() const { return mSegnoPairs; }

 private:
  TMusicXMLMeasure* LastMeasure() { return mMeasures.empty() ? nullptr : &mMeasures.back(); }
  std::int32_t MeasureCount() const;
  void ReadText(std::string_view text);
  void AppendKeySignature(std::string_view mode);

  std::int32_t mDivisions = 0;
  std::int32_t mBeatsNumerator = 0;
  std::int32_t mBeatsDenominator = 0;
  std::int32_t mLastSegno = -1;
  std::int32_t mLastCoda = -1;
  std::int32_t mFifths = -1;
  std::string mCurrentElementName;
  std::string mCurrentElementParentName;
  std::uint64_t mIxLastRepetitionStart = 0;
  std::vector<TMusicXMLMeasure> mMeasures;
  // (previous coda measure, this coda measure).
  std::vector<std::pair<std::int32_t, std::int32_t>> mCodaPairs;
  // ("D.S. al Coda" measure, last segno measure).
  std::vector<std::pair<std::int32_t, std::int32_t>> mSegnoPairs;
  TMusicXMLDoc mMusicXMLDoc;
  bool mLaidOut = false;
  bool mWalkStopped = false;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_MUSICXML_HARMONY_DELEGATE_H_
