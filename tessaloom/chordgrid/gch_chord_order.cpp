/*
 * Puts chords in display order in two ways that share the pitch helper. The pairwise comparison
 * tests one criterion after another and stops at the first that decides. The sort computes one key
 * per chord, sorts the keys together with their pointers and writes the pointers back into the
 * same list.
 */
#include "tessaloom/chordgrid/gch_chord_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "tessaloom/chordgrid/gch_chord.h"

namespace tessaloom {

namespace {

// The sounding pitches (capo 0) of strings 0 .. n - 1.
std::array<int, kGChMaxStrings> PitchesOf(const GChChord& c, int n) {
  // Slots from n on stay 0, so two arrays made for the same n can be compared whole; n must not
  // exceed kGChMaxStrings.
  std::array<int, kGChMaxStrings> pitches{};
  for (int s = 0; s < n; ++s) pitches[s] = c.pitchForStringIndex(s, 0);
  return pitches;
}

int Sign(long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

int GChCompareChordsForDisplay(const GChChord& a, const GChChord& b, long capodasterOffset) {
  if (const int d = Sign(a.rootNote(capodasterOffset) - b.rootNote(capodasterOffset))) return d;
  if (a.isFavorite() != b.isFavorite()) return a.isFavorite() ? -1 : 1;
  if (const int d = Sign(a.lowestFingeredFret() - b.lowestFingeredFret())) return d;
  const int n = a.numberOfStrings();
  const bool sameStrings = n == b.numberOfStrings();
  if (sameStrings) {
    if (n == 0) return 0;
    // Tested before difficulty, which breaks transitivity: same-pitch chords of difficulty 2 and 5
    // tie, yet a chord of difficulty 3 with other pitches falls between them.
    if (PitchesOf(a, n) == PitchesOf(b, n)) return 0;
  }
  if (const int d = Sign(long{a.difficultyLevel()} - long{b.difficultyLevel()})) return d;
  if (sameStrings) {
    const auto pa = PitchesOf(a, n), pb = PitchesOf(b, n);
    for (int s = 0; s < n; ++s) {
      if (pa[s] != pb[s]) return pa[s] < pb[s] ? -1 : 1;
    }
  }
  return 0;
}

void GChSortChordsForDisplay(GChChords& chords, long capodasterOffset) {
  struct Keyed {
    std::tuple<int, int, long, int, int, std::array<int, kGChMaxStrings>> key;
    std::shared_ptr<GChChord> chord;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(chords.size());
  for (auto& c : chords) {
    const int n = c->numberOfStrings();
    // The initialisers run left to right, so the key is read through c before the pointer is moved
    // away.
    keyed.push_back({{c->rootNote(capodasterOffset), c->isFavorite() ? 0 : 1, c->lowestFingeredFret(),
                      c->difficultyLevel(), n, PitchesOf(*c, n)},
                     std::move(c)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
  for (std::size_t i = 0; i < chords.size(); ++i) chords[i] = std::move(keyed[i].chord);
}

}  // namespace tessaloom
