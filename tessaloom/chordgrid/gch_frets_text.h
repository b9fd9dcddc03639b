// The frets notation of a grid: one token per string, lowest string first,
// "x" for a muted string, "0" for an open one, or the fret 1..32 the string
// is stopped at (fret index + 1).
//
//   GChFretFromToken("x");                              // kGChMutedFret
//   GChFretFromToken("3");                              // 3: fret index 2
//   auto c = GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, "x 3 2 0 1 0");
//   GChFretsText(*c);                                   // "x 3 2 0 1 0"
#ifndef TESSALOOM_CHORDGRID_GCH_FRETS_TEXT_H_
#define TESSALOOM_CHORDGRID_GCH_FRETS_TEXT_H_

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tessaloom/chordgrid/gch_short_tuning.h"

namespace tessaloom {

class GChBasicChord;

inline constexpr int kGChMutedFret = -1;
inline constexpr int kGChHighestFret = 32;

// kGChMutedFret for "x", 0 for "0", 1..32 for the decimal numbers without
// leading zero; none for any other token.
std::optional<int> GChFretFromToken(std::string_view token);

// The tokens of the chord's strings joined by single blanks: "x" for a
// muted string, else the fret its real spots stop it at (optional spots do
// not sound), 0 when open.
std::string GChFretsText(const GChBasicChord& chord);

// A grid on the tuning with one real spot (finger 0) on each fretted string
// and the muted strings muted; null unless there is one fret per string of
// the tuning, each kGChMutedFret or 0..32.
std::shared_ptr<GChBasicChord> GChBasicChordFromFrets(const GChShortTuning& tuning, std::span<const int> frets);
// The same from the tokens separated by blanks; null for a bad token.
std::shared_ptr<GChBasicChord> GChBasicChordFromFretsText(const GChShortTuning& tuning, std::string_view text);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_FRETS_TEXT_H_
