// Ties waiting for their stop. A tied chain is reported as one note: its
// notes are held here from the note that starts the tie to the note that
// stops it, which becomes the joined note.
//
// A note belongs to a pending tie when its staff, voice and pitch (step,
// alteration, octave) equal the tie's. Every search takes the first entry
// that matches.
#ifndef TESSALOOM_MUSICXML_TIE_PENDING_H_
#define TESSALOOM_MUSICXML_TIE_PENDING_H_

#include <cstdint>
#include <vector>

#include "tessaloom/musicxml/muxml_note.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

struct CTiePendingInfo {
  std::int32_t mTieStaff = 0;
  std::int32_t mTieVoice = 0;
  std::int32_t mTieStep = -1;
  float mTieAlteration = 0.0f;
  std::int32_t mTieOctave = 0;
  // Where the chain began, in ticks.
  std::int32_t mStartPositionAsMidiTicks = kMuxmlUndefInt;
  std::int32_t mPendingDuration = 0;   // divisions held so far
  std::int32_t mPendingMidiTicks = 0;  // ticks held so far
  std::vector<platform::XmlNode> mNoteXMLs;
  // Copies of the held notes; the first started the tie.
  std::vector<CMuxmlNote> mNotes;

  bool Matches(const CMuxmlNote& note) const;
  // Makes `last` the joined note: the lyrics of every held note are copied
  // under `last`'s element (and into its lyric list), then `last` takes the
  // first held note's record, keeping its own position, lengths and the
  // longer of the two graphical note types.
  void TransferRelevantObjectsToLastNote(CMuxmlNote& last) const;
};

struct CTiePendingInfos : std::vector<CTiePendingInfo> {
  // Opens an entry behind the others for `note` starting at `position` and
  // holding `ticks` and its duration.
  void StartEncounteredFor(const CMuxmlNote& note, std::int32_t ticks, std::int32_t position);
  // Adds the note to the first matching entry; false when none matches.
  bool ContinueEncounteredFor(const CMuxmlNote& note, std::int32_t ticks);
  // The first matching entry, or end().
  iterator PendingDurationFor(const CMuxmlNote& note);
  const_iterator PendingDurationFor(const CMuxmlNote& note) const;
  // Removes the first matching entry, keeping the order of the others.
  void StopEncounteredFor(const CMuxmlNote& note);
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_TIE_PENDING_H_
