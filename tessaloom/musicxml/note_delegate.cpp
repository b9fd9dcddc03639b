/*
 * Builds one note record from the parser events inside a note element and, at its end, works out
 * pitch, velocity, position and ties and reports it. Each element start stores name and
 * attributes, then runs the text handler with empty text. encounteredNote combines the finished
 * record with the shared context, whose position, chord base, grace run, first chord note and
 * pending ties carry over from note to note, so notes must arrive in document order. A tied chain
 * is held there and sent as one note when it stops or is displaced.
 */
#include "tessaloom/musicxml/note_delegate.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "tessaloom/musicxml/xpath_values.h"

namespace tessaloom {
namespace {

// What a text (or the start pass of an element) does to the note.
enum class Row {
  kAccent, kAccidental, kAlter, kBreathMark, kCaesura, kDetachedLegato, kDoit, kFallOff, kPlop, kScoop, kChord,
  kCue, kDisplayOctave, kDisplayStep, kDot, kDuration, kFermata, kGrace, kInstrument, kOctave, kPitch, kRest,
  kStaccato, kStaccatissimo, kStaff, kStem, kStep, kStrongAccent, kTenuto, kTie, kType, kUnpitched, kVoice,
  kAttack, kRelease, kNotations, kTimeModification, kActualNotes, kNormalNotes, kNormalType, kNormalDot,
  kNotehead, kNoteheadText, kTuplet,
};

const std::unordered_map<std::string_view, Row>& Rows() {
  // Built on the first call. The keys are views of string literals, which live as long as the
  // program.
  static const std::unordered_map<std::string_view, Row> rows{
      {"accent", Row::kAccent},
      {"accidental", Row::kAccidental},
      {"alter", Row::kAlter},
      {"breath-mark", Row::kBreathMark},
      {"caesura", Row::kCaesura},
      {"detached-legato", Row::kDetachedLegato},
      {"doit", Row::kDoit},
      {"falloff", Row::kFallOff},
      {"plop", Row::kPlop},
      {"scoop", Row::kScoop},
      {"chord", Row::kChord},
      {"cue", Row::kCue},
      {"display-octave", Row::kDisplayOctave},
      {"display-step", Row::kDisplayStep},
      {"dot", Row::kDot},
      {"duration", Row::kDuration},
      {"fermata", Row::kFermata},
      {"grace", Row::kGrace},
      {"instrument", Row::kInstrument},
      {"octave", Row::kOctave},
      {"pitch", Row::kPitch},
      {"rest", Row::kRest},
      {"staccato", Row::kStaccato},
      {"staccatissimo", Row::kStaccatissimo},
      {"staff", Row::kStaff},
      {"stem", Row::kStem},
      {"step", Row::kStep},
      {"strong-accent", Row::kStrongAccent},
      {"tenuto", Row::kTenuto},
      {"tie", Row::kTie},
      {"type", Row::kType},
      {"unpitched", Row::kUnpitched},
      {"voice", Row::kVoice},
      {"attack", Row::kAttack},
      {"release", Row::kRelease},
      {"notations", Row::kNotations},
      {"time-modification", Row::kTimeModification},
      {"actual-notes", Row::kActualNotes},
      {"normal-notes", Row::kNormalNotes},
      {"normal-type", Row::kNormalType},
      {"normal-dot", Row::kNormalDot},
      {"notehead", Row::kNotehead},
      {"notehead-text", Row::kNoteheadText},
      {"tuplet", Row::kTuplet},
  };
  return rows;
}

// The sign is carried into the upper bits: -1 becomes 2^64 - 1, not 4294967295.
std::uint64_t Widened(std::int32_t v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)); }

// The held chain of `entry` as one note: its first note, from the chain's
// start over the held length.
CMuxmlNote HeldRecord(const CTiePendingInfo& entry) {
  // The first note supplies pitch, velocity and the other fields. Position and lengths are then
  // taken from the entry, since the first note's own duration covers only its piece of the chain.
  CMuxmlNote note = entry.mNotes.empty() ? CMuxmlNote() : entry.mNotes.front();
  note.mPositionAsMidiTicks = entry.mStartPositionAsMidiTicks;
  note.mLengthAsMidiTicks = entry.mPendingMidiTicks;
  note.mLengthAsDuration = entry.mPendingDuration;
  return note;
}

bool IsPlainOrTriplet(const CMuxmlTimeModification& m) {
  // A ratio with a 0 on either side counts as plain. Otherwise only 3 in the time of 2 passes,
  // without a normal type or dots, so notes in 5:4 or 6:4 add nothing to the fraction sets.
  if (m.mActualNotes == 0 || m.mNormalNotes == 0) return true;
  return m.mActualNotes == 3 && m.mNormalNotes == 2 && m.mNormalNoteType == TMuxmlEnum_NoteTypeValue::Undef &&
         m.mNormalNumberOfDots == 0;
}

bool HasChildNamed(const platform::XmlNode& parent, std::string_view name) {
  // Looks at direct children only; a match deeper in the tree does not count.
  for (platform::XmlNode c = parent.FirstChildElement(); c; c = c.NextSiblingElement()) {
    if (c.HasName(name)) return true;
  }
  return false;
}

}  // namespace

void ReportHeldTieFor(XMLParserDelegate_RecursiveMuxml& sender, const CMuxmlNote& note) {
  CTiePendingInfos& ties = sender.Context().TiePendingInfos;
  const auto entry = ties.PendingDurationFor(note);
  if (entry == ties.end()) return;
  // The record is copied before the erase, which ends the life of the entry it is built from. The
  // entry is already gone when the note is sent.
  const CMuxmlNote held = HeldRecord(*entry);
  ties.erase(entry);
  sender.Send(&MusicXmlParserDelegate::didEncounterNote, held);
}

void ReportHeldTies(XMLParserDelegate_RecursiveMuxml& sender) {
  CTiePendingInfos& ties = sender.Context().TiePendingInfos;
  // Takes the front entry afresh each round and removes it before sending, so no iterator is held
  // across Send.
  while (!ties.empty()) {
    const CMuxmlNote held = HeldRecord(ties.front());
    ties.erase(ties.begin());
    sender.Send(&MusicXmlParserDelegate::didEncounterNote, held);
  }
}

// ---------------------------------------------------------------- events

void XMLParserDelegate_RecursiveMuxml_Note::didStartMyElement(MusicXmlEventParser&, std::string_view,
                                                              const TMuxmlAttributeDict& attributes) {
  InstrumentName.clear();
  if (const std::string* d = attributes.Find("dynamics")) {
    // Read as a whole number, so "88.9" counts as 88.
    EncounteredNote.mVelocityAsDynamics = static_cast<float>(MuxmlIntOfText(*d));
  }
  if (const std::string* d = attributes.Find("end-dynamics")) {
    EncounteredNote.mRelVelocityAsEndDynamics = static_cast<float>(MuxmlIntOfText(*d));
  }
  MusicXmlContext& context = Context();
  // Stops at INT32_MAX, since signed overflow is undefined.
  if (context.CurrentPartMeasureNotesXMLIx < INT32_MAX) ++context.CurrentPartMeasureNotesXMLIx;
}

void XMLParserDelegate_RecursiveMuxml_Note::didStartElement(MusicXmlEventParser& parser, std::string_view elementName,
                                                            const TMuxmlAttributeDict& attributes) {
  // Name and attributes are stored first, because the text handler reads them from these members
  // and not from parameters.
  currentAttributes.Assign(attributes);
  currentElementName.assign(elementName);
  currentElementParentNames.push_back(currentElementName);
  // The start pass with empty text lets elements that carry no text, such as chord, grace or rest,
  // take effect. The qualified name calls this class's own handler, even if a derived class
  // overrides it.
  XMLParserDelegate_RecursiveMuxml_Note::foundCharacters(parser, {});
}

void XMLParserDelegate_RecursiveMuxml_Note::foundCharacters(MusicXmlEventParser& parser, std::string_view text) {
  static const XPathQuery kNotations(".//notations");
  static const XPathQuery kNotehead(".//notehead");
  static const XPathQuery kNoteheadText(".//notehead-text");
  // Only calls that TakeText accepts get further. The dot, tie and normal-dot rows add to the
  // record, so they count accepted calls, whatever the text says.
  if (!TakeText(text)) return;
  CMuxmlNote& n = EncounteredNote;
  const TMuxmlAttributeDict& a = currentAttributes;
  const auto found = Rows().find(currentElementName);
  if (found == Rows().end()) {
    // tuplet itself has a row, so this branch sees only names without one, such as tuplet-number.
    // Both sides of the ratio use the same child names, and the enclosing tuplet-actual or
    // tuplet-normal picks the portion. Outside both, the text is dropped and does not go to the
    // parent delegate.
    if (ParentNamesHold("tuplet")) {
      const bool number = currentElementName == "tuplet-number";
      const bool type = currentElementName == "tuplet-type";
      const bool dot = currentElementName == "tuplet-dot";
      CMuxmlTupletPortion* portion = nullptr;
      if (ParentNamesHold("tuplet-actual")) {
        portion = &n.mTuplet.mTupletActual;
      } else if (ParentNamesHold("tuplet-normal")) {
        portion = &n.mTuplet.mTupletNormal;
      }
      if (portion != nullptr && number) portion->mTupletNumber.ReadFromFoundCharactersAndAttributes(text, a);
      if (portion != nullptr && type) portion->mTupletType.ReadFromFoundCharactersAndAttributes(text, a);
      if (portion != nullptr && dot) portion->mTupletDot.CMuxmlFontAndColor::ReadFromAttributes(a);
      return;
    }
    if (ParentDelegate != nullptr) ParentDelegate->foundCharacters(parser, text);
    return;
  }
  switch (found->second) {
    case Row::kAccent: n.mAccent.ReadFromAttributes(a); break;
    case Row::kAccidental: n.mAccidental.ReadFromFoundCharactersAndAttributes(text, a); break;
    case Row::kAlter: n.mPitch.mAlteration = MuxmlFloatOfText(text); break;
    case Row::kBreathMark: n.mBreathMark.ReadFromAttributes(a); break;
    case Row::kCaesura: n.mCaesura.ReadFromAttributes(a); break;
    case Row::kDetachedLegato: n.mDetachedLegato.ReadFromAttributes(a); break;
    case Row::kDoit: n.mDoit.ReadFromAttributes(a); break;
    case Row::kFallOff: n.mFallOff.ReadFromAttributes(a); break;
    case Row::kPlop: n.mPlop.ReadFromAttributes(a); break;
    case Row::kScoop: n.mScoop.ReadFromAttributes(a); break;
    case Row::kChord: n.mIsChordNote = true; break;
    case Row::kCue: n.mIsCueNote = true; break;
    case Row::kDisplayOctave: n.mUnpitched.mDisplayOctave = MuxmlIntOfText(text); break;
    case Row::kDisplayStep: n.mUnpitched.mDisplayStep = TMuxmlEnum_Step::FromNSString(text); break;
    // Added in 64 bits and then clamped, so the count stops at INT32_MAX.
    case Row::kDot: n.mDots = MuxmlClampToInt32(static_cast<std::int64_t>(n.mDots) + 1); break;
    case Row::kDuration:
      // A negative duration counts as 0.
      n.mLengthAsDuration = std::max(0, MuxmlIntOfText(text));
      break;
    case Row::kFermata: n.mFermata.ReadFromFoundCharactersAndAttributes(text, a); break;
    case Row::kGrace: n.mIsGraceNote = true; break;
    case Row::kInstrument: InstrumentName.assign(text); break;
    case Row::kOctave: n.mPitch.mOctave = MuxmlIntOfText(text); break;
    case Row::kPitch: n.mNoteType = TMuxmlEnum_NoteType::Pitched; break;
    case Row::kRest: n.mNoteType = TMuxmlEnum_NoteType::Rest; break;
    case Row::kStaccato: n.mStaccato.ReadFromAttributes(a); break;
    case Row::kStaccatissimo: n.mStaccatissimo.ReadFromAttributes(a); break;
    case Row::kStaff: n.mStaff = MuxmlIntOfText(text); break;
    case Row::kStem: n.mStem.ReadFromFoundCharactersAndAttributes(text, a); break;
    case Row::kStep: n.mPitch.mStep = TMuxmlEnum_Step::FromNSString(text); break;
    case Row::kStrongAccent: n.mStrongAccent.ReadFromAttributes(a); break;
    case Row::kTenuto: n.mTenuto.ReadFromAttributes(a); break;
    case Row::kTie: {
      const std::string* type = a.Find("type");
      // An entry is added even without a type attribute. mNoteTies is then no longer empty, so a
      // chord note will not take over the first note's ties.
      n.mNoteTies.push_back(TMuxmlEnum_StartStop::FromString(type != nullptr ? std::string_view(*type) : ""));
      break;
    }
    case Row::kType: n.mGraphicalNoteType.ReadFromFoundCharactersAndAttributes(text, a); break;
    case Row::kUnpitched: n.mNoteType = TMuxmlEnum_NoteType::Unpitched; break;
    case Row::kVoice: n.mVoice = MuxmlIntOfText(text); break;
    // Decimals are read and then cut toward zero: "-3.7" gives -3.
    case Row::kAttack: n.mPositionDisplayOffsetAsMidiTicks = MuxmlTruncToInt32(MuxmlFloatOfText(text)); break;
    case Row::kRelease: n.mLengthDisplayOffsetAsMidiTicks = MuxmlTruncToInt32(MuxmlFloatOfText(text)); break;
    // The nodes are looked up below the current note element. A second notations element runs the
    // same query again and replaces the list instead of adding to it.
    case Row::kNotations: n.mNotationsXMLs = kNotations.Nodes(Context().CurrentPartMeasureNoteXMLs()); break;
    case Row::kTimeModification: break;
    case Row::kActualNotes: n.mTimeModification.mActualNotes = Widened(MuxmlIntOfText(text)); break;
    case Row::kNormalNotes: n.mTimeModification.mNormalNotes = Widened(MuxmlIntOfText(text)); break;
    case Row::kNormalType: n.mTimeModification.mNormalNoteType = TMuxmlEnum_NoteTypeValue::FromString(text); break;
    case Row::kNormalDot: ++n.mTimeModification.mNormalNumberOfDots; break;
    case Row::kNotehead: n.mNoteheadXML = kNotehead.First(Context().CurrentPartMeasureNoteXMLs()); break;
    case Row::kNoteheadText: n.mNoteheadTextXML = kNoteheadText.First(Context().CurrentPartMeasureNoteXMLs()); break;
    case Row::kTuplet: n.mTuplet.ReadFromAttributes(a); break;
  }
}

void XMLParserDelegate_RecursiveMuxml_Note::didEndElement(MusicXmlEventParser& parser, std::string_view elementName) {
  if (elementName == MyRecursiveTreeStartsAtElementName) {
    // The note is finished while the element names and this delegate are still in place. Handing
    // the parser back to the parent comes last, and no member is used after it.
    encounteredNote();
    didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
    setParserDelegateToParentDelegateAndReleaseSelf(elementName, parser);
    return;
  }
  didEndElement_resetCurrentElementNameAndRemoveFromCurrentElementParentNames(elementName);
}

// ---------------------------------------------------------------- note end

std::int32_t XMLParserDelegate_RecursiveMuxml_Note::GracePosition(std::int32_t base, std::int32_t graceTicks) {
  MusicXmlContext& context = Context();
  std::int64_t after = 0;
  // A positive GraceRunLeft is the number of graces still to place in a run already counted; 0 or
  // -1 calls for a new count. With three graces of 60 ticks before a main note at 480, the count
  // gives after = 2 and the tick 480 - 180 = 300. The next two get 360 and 420, so the last one
  // ends at 480.
  if (context.GraceRunLeft > 0) {
    after = context.GraceRunLeft - 1;
  } else {
    // Count the graces that follow before the main note (chord graces go
    // with their first note), once per run of graces.
    for (platform::XmlNode next = EncounteredNote.mNoteXML.NextSiblingElement(); next;
         next = next.NextSiblingElement()) {
      if (next.HasName("backup") || next.HasName("forward")) break;
      // Other elements between the notes, such as directions, do not end the run.
      if (!next.HasName("note")) continue;
      if (!HasChildNamed(next, "grace")) break;
      if (!HasChildNamed(next, "chord")) ++after;
    }
  }
  context.GraceRunLeft = after;
  const std::int64_t position = static_cast<std::int64_t>(base) - (after + 1) * graceTicks;
  // Graces before a main note at the very start have no room in front of it and are moved to 0.
  return position < 0 ? 0 : MuxmlClampToInt32(position);
}

void XMLParserDelegate_RecursiveMuxml_Note::AddStatistics(const CMuxmlNote& n, std::int64_t inBarPosition) {
  MusicXmlContext& context = Context();
  CMuxmlPartGatheredInfo& gathered = context.mCurrentPartGatheredInfo;
  // This runs for rests and for tied pieces that are not reported, so the voices and the
  // transposition counts include them.
  gathered.mFoundVoices.insert(n.mVoice);
  // A whole note is 4 × divisions; divisions 0 (or a count too large to
  // make the denominator) add no fraction.
  const std::uint64_t divisions = context.CurrentDivisionsPQN;
  if (IsPlainOrTriplet(n.mTimeModification) && divisions != 0 && divisions <= UINT64_MAX / 4) {
    // The rational reduces itself: divisions 4 give whole = 16, and position 6 is stored as 3/8.
    const std::uint64_t whole = 4 * divisions;
    // The position is negative when a tie join has moved it back past the bar line. It is then
    // left out, while the length is still added.
    if (inBarPosition >= 0) {
      gathered.mFoundBinaryAndTripletNotePosInBarAsDurDiv.insert(
          TMuxmlWholeNoteFraction(static_cast<unsigned long>(inBarPosition), whole));
    }
    if (n.mLengthAsDuration != kMuxmlUndefInt && n.mLengthAsDuration >= 0) {
      gathered.mFoundBinaryAndTripletNoteLengthsAsDurDiv.insert(
          TMuxmlWholeNoteFraction(static_cast<unsigned long>(n.mLengthAsDuration), whole));
    }
  }
  std::int32_t& count = gathered.mFoundTransposeNoteCounts.CountFor(context.CurrentTranspose);
  if (count < INT32_MAX) ++count;
  // Rests and notes without a valid step have -1 here and must not touch the range. In the two
  // fields -1 means no note yet and is tested apart, as otherwise it would stay the lowest for
  // good.
  if (n.mNoteNr >= 0) {
    if (gathered.mLowestNoteNr == -1 || gathered.mLowestNoteNr > n.mNoteNr) gathered.mLowestNoteNr = n.mNoteNr;
    if (gathered.mHighestNoteNr == -1 || gathered.mHighestNoteNr < n.mNoteNr) gathered.mHighestNoteNr = n.mNoteNr;
  }
}

void XMLParserDelegate_RecursiveMuxml_Note::encounteredNote() {
  static const XPathQuery kLyric(".//lyric");
  MusicXmlContext& context = Context();
  CMuxmlNote& n = EncounteredNote;
  // Without a pitch, unpitched or rest element the note is ignored: no report, no statistics and
  // no move of the position.
  if (n.mNoteType == TMuxmlEnum_NoteType::Undefined) return;

  // Set early because others depend on it: the lyric query starts from this node, and
  // GracePosition walks on through its siblings.
  n.mNoteXML = context.CurrentPartMeasureNoteXMLs();
  n.mLyricXMLs = std::make_shared<std::vector<platform::XmlNode>>(kLyric.Nodes(n.mNoteXML));
  const std::int32_t t = context.ConvertMuxmlDurationToMidiTicks(n.mLengthAsDuration);
  // A note without a duration adds nothing to positions and ties.
  const std::int32_t ownTicks = t == kMuxmlUndefInt ? 0 : t;
  const std::int32_t ownDuration = n.mLengthAsDuration == kMuxmlUndefInt ? 0 : n.mLengthAsDuration;
  // The note's own flags decide how the position moves, also after a tie
  // join has given the record the first tied note's.
  const bool chord = n.mIsChordNote;
  const bool grace = n.mIsGraceNote;
  const std::vector<TMuxmlEnum_StartStop::TType> ownTies = n.mNoteTies;
  bool report = false;
  std::int64_t statisticsPosition = context.CurrentPosInBarAsDuration;
  // Has to come before the advance at the end of this method. Chord notes reuse this tick when the
  // current position has already moved past the first note.
  if (!chord) context.CurrentChordBasePosAsMidiTicks = context.CurrentPosAsMidiTicks;
  // A note that is no grace ends the run, so the next grace counts afresh.
  if (!grace) context.GraceRunLeft = -1;

  // A rest skips this block. It keeps note number -1 and is not reported, but it still enters the
  // statistics and moves the position.
  if (n.mNoteType != TMuxmlEnum_NoteType::Rest) {
    report = true;
    n.mMidiChannel = context.CurrentMidiChannel;
    std::int64_t nr = n.mNoteType == TMuxmlEnum_NoteType::Unpitched ? n.mUnpitched.ToNoteNrLarge(context.CurrentSignKey)
                                                                   : n.mPitch.ToNoteNrLarge(context.CurrentSignKey);
    if (nr >= 0) {
      // From written to sounding pitch: D4 is 62, and mChromatic -2 with mOctaveChange -1 gives 62
      // - 2 - 12 = 48. The sum is made in float and truncated once, at the end.
      const float transposed = (context.CurrentTranspose.mChromatic + static_cast<float>(nr)) +
                               12.0f * static_cast<float>(context.CurrentTranspose.mOctaveChange);
      nr = std::clamp<std::int64_t>(MuxmlTruncToInt64(transposed), 0, 127);
    } else if (nr != -1) {
      // -1 stands for no valid step and stays as it is. Other negatives are pitches below note 0,
      // such as C in octave -2 at -12, and become 0.
      nr = 0;
    }
    n.mNoteNr = nr;

    std::int32_t v = 255;
    if (n.mVelocityAsDynamics != -1.0f) {
      v = context.ConvertMuxmlDynamicsToMidiVelocity(MuxmlTruncToInt32(n.mVelocityAsDynamics));
    }
    // 255 means no velocity, whether the dynamics were absent or the conversion gave that value.
    // An accent then raises the default from 90 to 105; given dynamics are not changed by it.
    if (v == 255) v = (n.mAccent.mExists || n.mStrongAccent.mExists) ? 105 : 90;
    n.mVelocity = static_cast<std::uint8_t>(v);
    if (n.mRelVelocityAsEndDynamics != -1.0f) {
      n.mRelVelocity = context.ConvertMuxmlDynamicsToMidiRelVelocity(MuxmlTruncToInt32(n.mRelVelocityAsEndDynamics));
    }

    // A chord note starts where its chord's first note began.
    const std::int32_t p = context.CurrentChordBasePosAsMidiTicks;
    std::vector<TMuxmlEnum_StartStop::TType> ties = n.mNoteTies;
    // A chord note without ties of its own follows those written on the chord's first note, so one
    // written tie can hold the whole chord.
    if (chord && ties.empty()) ties = context.CurrentFirstChordNote.mNoteTies;
    // Only presence counts, not order: a stop followed by a start is the same middle piece as a
    // start followed by a stop.
    const bool start = std::find(ties.begin(), ties.end(), TMuxmlEnum_StartStop::Start) != ties.end();
    const bool stop = std::find(ties.begin(), ties.end(), TMuxmlEnum_StartStop::Stop) != ties.end();
    CTiePendingInfos& pending = context.TiePendingInfos;
    std::int32_t position = p;

    if (grace) {
      // An eighth of a quarter note: 480 ticks per quarter give 60.
      const std::int32_t g = std::max(0, context.TicksPerQuarter / 8);
      n.mLengthAsMidiTicks = g;
      // A chord grace lies at its first note's tick; without a first note
      // (a chord tag on the part's first note) it is placed as a grace.
      const std::int32_t first = context.CurrentFirstChordNote.mPositionAsMidiTicks;
      position = chord && first != kMuxmlUndefInt ? first : GracePosition(p, g);
    } else if (start && stop) {
      // The middle of a chain; without a pending start it opens one.
      if (!pending.ContinueEncounteredFor(n, ownTicks)) pending.StartEncounteredFor(n, ownTicks, p);
      report = false;
    } else if (start) {
      // An unfinished chain of the same key goes out as its own note before the new one begins.
      ReportHeldTieFor(*this, n);
      pending.StartEncounteredFor(n, ownTicks, p);
      report = false;
    } else if (stop && pending.PendingDurationFor(n) != pending.end()) {
      // All that is needed from the entry is read before StopEncounteredFor. For a chain from tick
      // 480 whose last piece lies at 960 with 240 ticks, the length is 960 + 240 - 480 = 720. The
      // tick length follows from positions, the duration from adding this piece to what was held.
      const auto entry = pending.PendingDurationFor(n);
      const std::int32_t chainStart = entry->mStartPositionAsMidiTicks;
      const std::int32_t heldDuration = entry->mPendingDuration;
      position = chainStart;
      n.mPositionAsMidiTicks = chainStart;
      n.mLengthAsMidiTicks = MuxmlClampToInt32(static_cast<std::int64_t>(p) + ownTicks - chainStart);
      n.mLengthAsDuration = MuxmlClampToInt32(static_cast<std::int64_t>(ownDuration) + heldDuration);
      entry->TransferRelevantObjectsToLastNote(n);
      pending.StopEncounteredFor(n);
      // Goes back to where the chain began in the bar: a last piece at 8 with 4 held gives 4. A
      // chain from an earlier bar falls below 0, which AddStatistics leaves out.
      statisticsPosition -= heldDuration;
    } else {
      // Untied (tie types other than start and stop count as none), or a
      // stop without a pending start: a plain note. A chain of its key that
      // is still held ends here.
      ReportHeldTieFor(*this, n);
      // Takes t and not ownTicks, so a note without a duration keeps kMuxmlUndefInt as its length.
      n.mLengthAsMidiTicks = t;
    }
    n.mPositionAsMidiTicks = position;
  }

  // Tied pieces held back from the report count here one by one. The last piece enters with the
  // joined duration and the chain's start.
  AddStatistics(n, statisticsPosition);
  if (report) Send(&MusicXmlParserDelegate::didEncounterNote, n);
  if (!chord) {
    // Copied after the position is set, because a chord grace takes its tick from this record.
    context.CurrentFirstChordNote = n;
    // The chord's other notes take the ties written on this one, not those of
    // the held note a tie join has copied in.
    context.CurrentFirstChordNote.mNoteTies = ownTies;
    // Cue notes take time like others; grace notes and chord notes take none.
    if (!grace) context.AdvanceCurrentPosByMidiTicks(ownTicks, ownDuration);
  }
}

}  // namespace tessaloom
