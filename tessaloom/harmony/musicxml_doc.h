// TMusicXMLDoc: the chord symbols of a MusicXML file in playing order, as
// the chord-symbol reader collects them in one event-driven pass: the
// harmonies with their positions and lengths in beats (repeats, endings and
// "D.S. al Coda" with its coda jump laid out), the key and time signatures,
// rehearsal sections, the repetitions made by repeat signs, and the chord
// sequence starts. Independent of the score import.
//
//   TMusicXMLDoc doc;
//   platform::Error error;
//   if (!doc.LoadFromMusicXMLFile("song.mxl", &error)) Report(error);
//   for (TMusicXMLHarmony const& h : doc.Harmonies) Use(h.Position, h.Length, h.Kind);
//
// Beats are quarter notes: a MusicXML duration over the divisions. A
// harmony lasts to the last duration after it in its measure (0 without
// one, while the divisions are not above 0, or for a negative duration);
// positions advance only by harmony lengths, never by measures.
//
// The file may be plain or compressed (.mxl, known by its signature), at
// most 256 MiB. Nothing is fetched or resolved from outside; a document that
// declares an entity fails with an "xml" error; UTF-8 and UTF-16 are read.
#ifndef TESSALOOM_HARMONY_MUSICXML_DOC_H_
#define TESSALOOM_HARMONY_MUSICXML_DOC_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tessaloom/harmony/harm_copy.h"
#include "tessaloom/harmony/musicxml_harmony.h"
#include "tessaloom/platform/error.h"

namespace tessaloom {

// The domain of the reader's own errors (the walk's limit); the file's are
// "file" (errno as code), the archive's "zip", the parser's "xml".
inline constexpr char kMusicXMLDocErrorDomain[] = "tessaloom.harmony.musicxml";
// The walk laid out 100 times as many measures as the file has.
inline constexpr int kMusicXMLDocErrorWalkLimit = 1;

struct TMusicXMLTimeSignature {
  friend bool operator==(TMusicXMLTimeSignature const&, TMusicXMLTimeSignature const&) = default;

  double Position = 0.0;  // beats
  std::int32_t Beats = 0;
  std::int32_t BeatType = 0;
};

// One visit of a measure with a rehearsal mark.
struct CHarmSection {
  friend bool operator==(CHarmSection const&, CHarmSection const&) = default;

  double mPosition = 0.0;  // beats
  bool mFlag1 = false;     // this reader sets false
  bool mFlag2 = false;     // this reader sets true
  bool mIsFirstSection = false;
};

// A barline value; this reader makes none.
struct CHarmBarline {
  std::int32_t mValue = 0;
};

struct TMusicXMLDoc {
  // Empties Title, HarmSignKeys and Harmonies only.
  void clear();

  // Reads the file (plain or .mxl) and replaces every field with what it
  // holds. False, with `error` set when given, for a file that cannot be
  // read, is over 256 MiB, is no MusicXML archive or well-formed XML, or
  // whose repeats and jumps do not end; the document then holds what was
  // read before the fault, laid out as far as it goes.
  bool LoadFromMusicXMLFile(std::string const& path, platform::Error* error = nullptr);
  // The same for the score's bytes in memory (plain XML, UTF-8 or UTF-16).
  bool LoadFromMusicXMLBytes(std::string_view bytes, platform::Error* error = nullptr);

  // The text of the last "movement-title".
  std::string Title;
  // The key signatures as declared, each at the undefined position, then
  // the changes met in playing order at their positions.
  CHarmAnlsSignKeys HarmSignKeys;
  // Every harmony in playing order, positioned.
  std::vector<TMusicXMLHarmony> Harmonies;
  // Indices into Harmonies where a chord sequence starts (the words "/").
  std::vector<std::uint64_t> ChordSequences;
  // Time signature changes in playing order.
  std::vector<TMusicXMLTimeSignature> TimeSignatures;
  std::vector<CHarmSection> HarmSections;
  // One per repetition laid out: at its start, the number of measures
  // repeated as both offset and length.
  CHarmCopies HarmCopies;
  std::vector<CHarmBarline> HarmBarlines;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_MUSICXML_DOC_H_
