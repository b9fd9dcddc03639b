#include "tessaloom/musicxml/muxml_note.h"

#include <cmath>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note.h"

namespace tessaloom {
namespace {

constexpr int kStepSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

// The C of the MusicXML octave: 12 × (octave + 1), in 64 bits so that no
// octave overflows.
std::int64_t OctaveC(std::int32_t octave) { return 12 * static_cast<std::int64_t>(octave) + 12; }

// Semitones the written key's signature moves the letter `step` (0 C .. 6 B).
int SignatureAlteration(const CMuxmlSignKey& key, int step) {
  // The order in which sharps are added (F C G D A E B); flats take it
  // backwards.
  static constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
  const int signs = key.ConvertToCSignKeyTransposedPitch().SignsCount();
  for (int i = 0; i < 7; ++i) {
    if (signs > i && kSharpOrder[i] == step) return 1;
    if (-signs > i && kSharpOrder[6 - i] == step) return -1;
  }
  return 0;
}

}  // namespace

std::int64_t CMuxmlPitch::ToNoteNrLarge(const CMuxmlSignKey&) const {
  if (mStep < 0 || mStep > 6) return -1;
  const std::int64_t n = OctaveC(mOctave) + kStepSemitones[mStep];
  if (mAlteration == 0.0f) return n;
  return MuxmlTruncToInt64(static_cast<float>(n) + mAlteration);
}

TEnh CMuxmlPitch::AlterationToEnh() const {
  const float a = std::round(mAlteration);
  if (a >= -2.0f && a <= 2.0f) return static_cast<TEnh>(static_cast<int>(a) + 2);
  return TEnh_Undef;
}

std::string CMuxmlPitch::ToString(const CMuxmlSignKey& key) const {
  const std::int64_t n = ToNoteNrLarge(key);
  const long nr = (n == -1 || n == 255) ? -1 : (n < 0 ? 0 : (n > 127 ? 127 : static_cast<long>(n)));
  const CNote note(nr, AlterationToEnh());
  return note.Name(CurrentChordNamePrefs);
}

std::int64_t CMuxmlUnpitched::ToNoteNrLarge(const CMuxmlSignKey& key) const {
  if (mDisplayStep < 0 || mDisplayStep > 6) return -1;
  return OctaveC(mDisplayOctave) + kStepSemitones[mDisplayStep] + SignatureAlteration(key, mDisplayStep);
}

std::int64_t CMuxmlNote::ConvertToNoteNrLarge(const CMuxmlSignKey& key) const {
  if (mNoteType == TMuxmlEnum_NoteType::Pitched) return mPitch.ToNoteNrLarge(key);
  if (mNoteType == TMuxmlEnum_NoteType::Unpitched || mNoteType == TMuxmlEnum_NoteType::Rest)
    return mUnpitched.ToNoteNrLarge(key);
  return -1;
}

}  // namespace tessaloom
