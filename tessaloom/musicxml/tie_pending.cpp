/*
 * Holds the notes of tied chains, keyed by staff, voice and pitch, until the chain ends.
 * StartEncounteredFor opens an entry, ContinueEncounteredFor adds lengths and notes to it, and
 * StopEncounteredFor removes it; the last two find it through PendingDurationFor.
 * StopEncounteredFor hands nothing back, so the totals must be read and
 * TransferRelevantObjectsToLastNote called before it.
 */
#include "tessaloom/musicxml/tie_pending.h"

#include <algorithm>
#include <memory>

#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {
namespace {

// Sums of held lengths stay within int32 (and off the undefined marker).
std::int32_t Added(std::int32_t a, std::int32_t b) {
  // The sum is made in 64 bits, since 2147483647 + 1 would overflow an int32 before the clamp
  // could act.
  return MuxmlClampToInt32(static_cast<std::int64_t>(a) + b);
}

// Without this the undefined marker would be summed as if it were a length.
std::int32_t DurationOrZero(std::int32_t duration) { return duration == kMuxmlUndefInt ? 0 : duration; }

}  // namespace

// The alterations are floats compared exactly, so 0.5 and 0.0 are different pitches.
bool CTiePendingInfo::Matches(const CMuxmlNote& n) const {
  return mTieStaff == n.mStaff && mTieVoice == n.mVoice && mTieStep == n.mPitch.mStep &&
         mTieAlteration == n.mPitch.mAlteration && mTieOctave == n.mPitch.mOctave;
}

void CTiePendingInfo::TransferRelevantObjectsToLastNote(CMuxmlNote& last) const {
  static const platform::XPathQuery kLyric(".//lyric");
  for (const platform::XmlNode& held : mNoteXMLs) {
    for (const platform::XmlNode& lyric : kLyric.Nodes(held)) {
      if (last.mNoteXML) last.mNoteXML.AppendCopy(lyric);
      if (!last.mLyricXMLs) last.mLyricXMLs = std::make_shared<std::vector<platform::XmlNode>>();
      const platform::XmlNode copy = lyric.DetachedCopy();
      if (copy) last.mLyricXMLs->push_back(copy);
    }
    if (!mNotes.empty()) {
      const std::int32_t position = last.mPositionAsMidiTicks;
      const std::int32_t length = last.mLengthAsMidiTicks;
      const std::int32_t duration = last.mLengthAsDuration;
      const std::int32_t type = last.mGraphicalNoteType.mValue;
      // This replaces the whole record, which is why the four values were read beforehand.
      last = mNotes.front();
      last.mPositionAsMidiTicks = position;
      last.mLengthAsMidiTicks = length;
      last.mLengthAsDuration = duration;
      last.mGraphicalNoteType.mValue = std::max(type, last.mGraphicalNoteType.mValue);
    }
  }
}

// No search for an equal entry is made: a second start on the same pitch adds a second entry,
// which is found only once the older one is stopped.
void CTiePendingInfos::StartEncounteredFor(const CMuxmlNote& note, std::int32_t ticks, std::int32_t position) {
  CTiePendingInfo info;
  info.mTieStaff = note.mStaff;
  info.mTieVoice = note.mVoice;
  info.mTieStep = note.mPitch.mStep;
  info.mTieAlteration = note.mPitch.mAlteration;
  info.mTieOctave = note.mPitch.mOctave;
  info.mStartPositionAsMidiTicks = position;
  info.mPendingDuration = DurationOrZero(note.mLengthAsDuration);
  info.mPendingMidiTicks = ticks;
  if (note.mNoteXML) info.mNoteXMLs.push_back(note.mNoteXML);
  info.mNotes.push_back(note);
  push_back(std::move(info));
}

bool CTiePendingInfos::ContinueEncounteredFor(const CMuxmlNote& note, std::int32_t ticks) {
  const iterator it = PendingDurationFor(note);
  if (it == end()) return false;
  it->mPendingDuration = Added(it->mPendingDuration, DurationOrZero(note.mLengthAsDuration));
  // With 480 ticks held, a note of 240 brings the entry to 720.
  it->mPendingMidiTicks = Added(it->mPendingMidiTicks, ticks);
  if (note.mNoteXML) it->mNoteXMLs.push_back(note.mNoteXML);
  it->mNotes.push_back(note);
  return true;
}

CTiePendingInfos::iterator CTiePendingInfos::PendingDurationFor(const CMuxmlNote& note) {
  return std::find_if(begin(), end(), [&](const CTiePendingInfo& i) { return i.Matches(note); });
}

CTiePendingInfos::const_iterator CTiePendingInfos::PendingDurationFor(const CMuxmlNote& note) const {
  return std::find_if(begin(), end(), [&](const CTiePendingInfo& i) { return i.Matches(note); });
}

// Erasing invalidates iterators to this entry and to those behind it; a note without an entry
// changes nothing.
void CTiePendingInfos::StopEncounteredFor(const CMuxmlNote& note) {
  const iterator it = PendingDurationFor(note);
  if (it != end()) erase(it);
}

}  // namespace tessaloom
