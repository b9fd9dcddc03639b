/*
 * Turns the events of an XML reader into a list of measures and then replays that list into the
 * document in playing order. Start tags create measures, harmonies and degrees and set marks; the
 * text that follows fills the newest of them, chosen by the name of the element open at that
 * moment. Segno and coda marks are paired by measure index while reading, because the later walk
 * jumps by index. The walk runs once, after the last event, and gives the harmonies their
 * positions; keys enter the document during reading and are placed by the walk.
 */
#include "tessaloom/harmony/musicxml_harmony_delegate.h"

#include <algorithm>
#include <climits>

#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/sign_key_heavy.h"

namespace tessaloom {

namespace {

// An integer from the start of the text (0 when there is none), saturated
// to 32 bits.
std::int32_t IntegerOf(std::string_view text) {
  const long long value = platform::LeadingIntegerOrZero(text);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Words of 2 to 4 characters with an "x": a repeat count ("3x").
bool IsRepeatWord(std::string_view text) {
  // The "x" may stand at any place in the word; the count is read from its start in LayOut, so
  // "3x" gives 3.
  return text.size() >= 2 && text.size() <= 4 && text.find('x') != std::string_view::npos;
}

}  // namespace

std::int32_t MusicXmlParserHarmonyDelegate::MeasureCount() const {
  return static_cast<std::int32_t>(std::min<std::size_t>(mMeasures.size(), INT32_MAX));
}

// The document built, the segno and coda pairs and mLaidOut are not reset here, so one delegate
// serves one document: once mLaidOut is set, a second document would not be laid out.
void MusicXmlParserHarmonyDelegate::StartDocument(platform::XmlEventSource&) {
  mLastSegno = -1;
  mLastCoda = -1;
  mFifths = -1;
  mMeasures.clear();
}

void MusicXmlParserHarmonyDelegate::StartElement(platform::XmlEventSource&, std::string_view name,
                                                 platform::XmlAttributes attributes) {
  // EndElement empties the current name, so the parent name is filled only when no element has
  // ended since the parent opened, as for a "words" that comes first in its "direction-type".
  mCurrentElementParentName = mCurrentElementName;
  mCurrentElementName.assign(name);

  if (name == "measure") {
    mMeasures.emplace_back();
    return;
  }
  TMusicXMLMeasure* measure = LastMeasure();
  if (measure == nullptr) return;
  const std::int32_t last = MeasureCount() - 1;
  if (name == "harmony") {
    TMusicXMLHarmony harmony;
    // Without a duration after it in its measure a harmony takes no time.
    harmony.Length = 0.0;
    measure->Harmonies.push_back(std::move(harmony));
  } else if (name == "degree") {
    // A degree that comes before any harmony of its measure is dropped. A new degree starts with
    // alteration 0, which stays when "degree-alter" is absent.
    if (!measure->Harmonies.empty()) measure->Harmonies.back().Degrees.emplace_back();
  } else if (name == "repeat") {
    const auto direction = platform::FindXmlAttribute(attributes, "direction");
    if (direction == "forward") {
      measure->RepeatForward = true;
      measure->RepeatCount = 2;
      mIxLastRepetitionStart = static_cast<std::uint64_t>(last);
    } else if (direction == "backward") {
      measure->RepeatBackward = true;
    }
  } else if (name == "rehearsal") {
    measure->RehearsalMark = 1;
  } else if (name == "ending") {
    // Start, stop and discontinue: each names the measure's ending.
    const auto type = platform::FindXmlAttribute(attributes, "type");
    if (type == "start" || type == "stop" || type == "discontinue") {
      // A missing number gives 0, the same as no ending.
      measure->EndingNumber = IntegerOf(platform::FindXmlAttribute(attributes, "number").value_or(""));
    }
  } else if (name == "segno") {
    mLastSegno = last;
    measure->Segno = true;
  } else if (name == "coda") {
    // Each coda after the first is paired with the one before it: codas in measures 5, 12 and 20
    // give (5, 12) and (12, 20). The second index is where LayOut goes on after a D.S. jump.
    if (mLastCoda != -1) mCodaPairs.emplace_back(mLastCoda, last);
    mLastCoda = last;
    measure->Coda = true;
  }
}

void MusicXmlParserHarmonyDelegate::EndElement(platform::XmlEventSource&, std::string_view) {
  // With the name empty, the blanks between two elements match nothing in ReadText; otherwise the
  // line break after a closed "kind" would overwrite the kind just read.
  mCurrentElementName.clear();
}

void MusicXmlParserHarmonyDelegate::Text(platform::XmlEventSource&, std::string_view text) { ReadText(text); }

// Uses the fifths read last, so "fifths" must come before "mode". The caller has already made sure
// that a measure exists, so LastMeasure is not null here.
void MusicXmlParserHarmonyDelegate::AppendKeySignature(std::string_view mode) {
  CSignKeyHeavy heavy;
  // Any mode other than "minor" counts as major.
  heavy.SetFromSignsCountAndType(mFifths, mode == "minor" ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major);
  // Where the key sounds is not known while reading; both numbers stay undefined, and the measure
  // keeps the index of this entry for LayOut.
  mMusicXMLDoc.HarmSignKeys.push_back({harmony_internal::kUndefDouble, harmony_internal::kUndefDouble,
                                       CSignKeyLite(heavy)});
  LastMeasure()->SignKeyIndex = static_cast<std::int32_t>(
      std::min<std::size_t>(mMusicXMLDoc.HarmSignKeys.size() - 1, INT32_MAX));
}

// Each call replaces the value, it does not append, so the text of an element has to arrive in one
// call.
void MusicXmlParserHarmonyDelegate::ReadText(std::string_view text) {
  const std::string& element = mCurrentElementName;
  // Read before the measure check, since the title stands ahead of the first measure.
  if (element == "movement-title") mMusicXMLDoc.Title.assign(text);
  TMusicXMLMeasure* measure = LastMeasure();
  if (measure == nullptr) return;

  if (element == "divisions") {
    mDivisions = IntegerOf(text);
  } else if (element == "beats") {
    mBeatsNumerator = IntegerOf(text);
    measure->Beats = mBeatsNumerator;
  } else if (element == "beat-type") {
    mBeatsDenominator = IntegerOf(text);
    measure->BeatType = mBeatsDenominator;
  } else if (element == "fifths") {
    mFifths = IntegerOf(text);
  } else if (element == "mode") {
    AppendKeySignature(text);
  } else if (measure->Harmonies.empty()) {
    if (element != "words" || mCurrentElementParentName != "direction-type") return;
    if (IsRepeatWord(text)) {
      measure->RepeatWords.emplace_back(text);
    } else if (text == "D.S. al Coda") {
      // The pair takes the latest segno read so far. Without one no pair is made, and the mark
      // alone causes no jump.
      if (mLastSegno != -1) mSegnoPairs.emplace_back(MeasureCount() - 1, mLastSegno);
      measure->DalSegnoAlCoda = true;
    } else if (text == "/") {
      measure->ChordSequenceStart = true;
    }
  } else {
    TMusicXMLHarmony& harmony = measure->Harmonies.back();
    if (element == "duration") {
      // The last duration after the harmony in its measure counts; none
      // below 0, and none without divisions.
      const std::int32_t duration = IntegerOf(text);
      // With 4 divisions a duration of 6 gives 1.5 beats; the cast keeps the fraction.
      harmony.Length = mDivisions > 0 && duration > 0 ? static_cast<double>(duration) / mDivisions : 0.0;
    } else if (element == "root-step") {
      harmony.Root.Step.assign(text);
    } else if (element == "root-alter") {
      harmony.Root.Alter = IntegerOf(text);
    } else if (element == "bass-step") {
      harmony.Bass.Step.assign(text);
    } else if (element == "bass-alter") {
      harmony.Bass.Alter = IntegerOf(text);
    } else if (element == "kind") {
      harmony.Kind.assign(text);
    } else if (!harmony.Degrees.empty()) {
      TMusicXMLDegree& degree = harmony.Degrees.back();
      if (element == "degree-value") {
        degree.Value.assign(text);
      } else if (element == "degree-alter") {
        degree.Alter = IntegerOf(text);
      } else if (element == "degree-type") {
        degree.Type.assign(text);
      }
    }
  }
}

void MusicXmlParserHarmonyDelegate::EndDocument(platform::XmlEventSource&) { LayOut(); }

void MusicXmlParserHarmonyDelegate::appendHarmoniesToDoc(TMusicXMLMeasure const& measure, double* distToSongStart,
                                                         std::int32_t /*barIndex*/) {
  std::vector<TMusicXMLHarmony>& harmonies = mMusicXMLDoc.Harmonies;
  // Stored before the loop, so it is the index of the first harmony appended below.
  if (measure.ChordSequenceStart) mMusicXMLDoc.ChordSequences.push_back(harmonies.size());
  for (std::size_t i = 0; i < measure.Harmonies.size(); ++i) {
    // A copy, because a repeated measure is laid out again at another position.
    TMusicXMLHarmony harmony = measure.Harmonies[i];
    harmony.Position = *distToSongStart;
    if (harmony.Kind.empty()) harmony.Kind = "major";
    if (harmony.Kind == "none" && i != 0) harmony.Root = {"N.C.", 0};
    *distToSongStart += harmony.Length;
    harmonies.push_back(std::move(harmony));
  }
}

// Walks the measures with index i, doing steps 1 to 10 for each. A jump sets i to one before its
// target, since step 10 adds one. The position advances only through lay_out, so skipped measures
// take no time.
void MusicXmlParserHarmonyDelegate::LayOut() {
  if (mLaidOut) return;
  mLaidOut = true;
  TMusicXMLDoc& doc = mMusicXMLDoc;
  const std::int64_t count = MeasureCount();
  if (count == 0) return;

  // A backward repeat before any forward repeat repeats from the first
  // measure, as if that measure held a forward repeat.
  bool implicit_forward = false;
  for (TMusicXMLMeasure const& m : mMeasures) {
    if (m.RepeatForward) break;
    if (m.RepeatBackward) {
      implicit_forward = true;
      break;
    }
  }

  double position = 0.0;
  // The pass counts from 1 and keeps its value after the repeat ends. Take a forward repeat in
  // measure 0, ending 1 with a backward repeat in measure 1 and ending 2 in measure 2: the walk
  // plays 0, 1, 0, skips 1 and plays 2, because the pass is still 2 there.
  std::int64_t pass = 0;
  std::int64_t times = 0;
  std::int64_t repeat_start = 0;
  bool in_repeat = false;
  bool jumped = false;
  std::size_t coda_index = 0;
  std::size_t segno_index = 0;
  std::int64_t coda_measure = 0;
  bool coda_seen = false;
  bool first_section = true;
  // Backward repeats taken per measure.
  std::vector<std::int64_t> taken(static_cast<std::size_t>(count), 0);
  const std::size_t max_visits = kMaxVisitsPerMeasure * static_cast<std::size_t>(count);
  std::size_t visits = 0;
  // Measures passed over in step 2 count as well as those laid out.
  const auto visit = [&]() {
    if (++visits <= max_visits) return true;
    mWalkStopped = true;
    return false;
  };
  const auto lay_out = [&](std::int64_t index) {
    appendHarmoniesToDoc(mMeasures[static_cast<std::size_t>(index)], &position, static_cast<std::int32_t>(index));
  };

  std::int64_t i = 0;
  while (i < count && visit()) {
    const TMusicXMLMeasure* m = &mMeasures[static_cast<std::size_t>(i)];
    // 1. Rehearsal mark.
    if (m->RehearsalMark == 1) {
      doc.HarmSections.push_back({position, false, true, first_section});
      first_section = false;
    }
    // 2. An ending of an earlier pass: skipped up to its backward repeat.
    if (in_repeat && m->EndingNumber >= 1 && m->EndingNumber < pass) {
      if (!m->RepeatBackward) {
        do {
          if (mMeasures[static_cast<std::size_t>(i)].EndingNumber == pass) lay_out(i);
          ++i;
        } while (i < count && !mMeasures[static_cast<std::size_t>(i)].RepeatBackward && visit());
        if (mWalkStopped) break;
      }
      ++i;
      in_repeat = false;
      // Nothing after the skipped ending: the walk is done.
      if (i >= count) break;
      m = &mMeasures[static_cast<std::size_t>(i)];
    }
    // Steps 7 to 9 may move i, but still need the index of the measure just played.
    const std::int64_t here = i;
    // 3. Time signature.
    if (m->Beats != -1 && m->BeatType != -1 &&
        (doc.TimeSignatures.empty() || doc.TimeSignatures.back().Beats != m->Beats ||
         doc.TimeSignatures.back().BeatType != m->BeatType)) {
      doc.TimeSignatures.push_back({position, m->Beats, m->BeatType});
    }
    // 4. Key signature.
    if (m->SignKeyIndex >= 0 && static_cast<std::size_t>(m->SignKeyIndex) < doc.HarmSignKeys.size()) {
      // Copied by value, since the push_back below may move the list's storage.
      const CSignKeyLite declared = doc.HarmSignKeys[static_cast<std::size_t>(m->SignKeyIndex)].mSignKey;
      if (doc.HarmSignKeys.back().mSignKey != declared) {
        doc.HarmSignKeys.push_back({harmony_internal::kUndefDouble, position, declared});
      }
    }
    // 5. Forward repeat.
    const bool forward = m->RepeatForward || (i == 0 && implicit_forward);
    // On later passes in_repeat is still true, so meeting the same sign again does not set the
    // pass back to 1.
    if (forward && !in_repeat) {
      times = m->RepeatForward ? m->RepeatCount : 2;
      pass = 1;
      repeat_start = i;
      in_repeat = true;
    }
    // 6. The measure's harmonies.
    if (m->EndingNumber == 0 || m->EndingNumber == pass) lay_out(i);
    // 7. Backward repeat.
    if (m->RepeatBackward) {
      // Only repeat-count words are kept: the last one counts.
      if (!m->RepeatWords.empty()) times = IntegerOf(m->RepeatWords.back());
      const std::int64_t n = here - repeat_start + 1;
      std::int64_t& taken_here = taken[static_cast<std::size_t>(here)];
      if (pass >= times) {
        in_repeat = false;
      } else if (m->Coda && jumped) {
        in_repeat = false;  // the coda jump below takes over
      } else if (n < 1 || taken_here >= times - 1) {
        // The count per measure outlives the repeat: when a D.S. jump leads through a repeat of 2
        // passes again, its one return is used up and it is played once.
        in_repeat = false;
      } else {
        doc.HarmCopies.push_back({position, static_cast<std::int32_t>(n), 0, static_cast<std::uint64_t>(n), 0});
        ++taken_here;
        i = repeat_start - 1;
        pass += 1;
      }
    }
    // 8. Coda: after a D.S. jump, on to the next coda.
    bool skip_dal_segno = false;
    if (m->Coda) {
      if (jumped) {
        if (coda_index < mCodaPairs.size()) {
          // The coda measure itself has been played in step 6; the walk goes on at the paired
          // coda.
          jumped = false;
          in_repeat = false;
          coda_measure = here;
          i = mCodaPairs[coda_index].second - 1;
          ++coda_index;
        } else {
          coda_measure = here;
          // No further coda to go to: playing runs on, and as jumped stays true no later D.S. is
          // taken.
          skip_dal_segno = true;
        }
      } else {
        coda_measure = here;
      }
      coda_seen = true;
    }
    // 9. Dal segno: back to an unused segno; up to the last coda met, or to
    // this measure when no coda lies after the segno.
    if (m->DalSegnoAlCoda && !jumped && !in_repeat && !skip_dal_segno && segno_index < mSegnoPairs.size()) {
      const std::int64_t segno = mSegnoPairs[segno_index].second;
      const std::int64_t last = coda_seen && coda_measure >= segno ? coda_measure : here;
      // With the segno in measure 2, codas in 5 and 12 and the D.S. in 10, this is 5 - 2 + 1 = 4:
      // the walk plays 0 to 10, then 2 to 5, then from 12 on.
      const std::int64_t n = last - segno + 1;
      if (n >= 1) {
        doc.HarmCopies.push_back({position, static_cast<std::int32_t>(n), 0, static_cast<std::uint64_t>(n), 0});
        in_repeat = false;
        ++segno_index;
        i = segno - 1;
        jumped = true;
      }
    }
    // 10.
    ++i;
  }
}

}  // namespace tessaloom
