/*
 * Flattens a progression list into bit masks and root steps once, then tests chord positions
 * against them. The constructor fills elements_ and steps_ in list order and sorts only the row
 * records, which carry the offset of their elements. Both searches walk those records through
 * Matches, so the first hit is the best ranked. They return list indices, which CentreOfMatch
 * takes to work out the key centre.
 */
#include "tessaloom/harmony/progression_matcher.h"

#include <algorithm>

#include "tessaloom/theory/semitones.h"

namespace tessaloom::harmony_internal {

ProgressionMatcher::ProgressionMatcher(CHarmAnlsProgressions const& rows) : rows_(rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    CHarmAnlsProgression const& row = rows[i];
    // Read before the row's elements are pushed, elements_.size() is where they will start, and
    // sorting sorted_ later leaves that offset valid.
    sorted_.push_back({i, elements_.size(), row.mElements.size()});
    for (std::size_t k = 0; k < row.mElements.size(); ++k) {
      CSemitonesMatch const& match = row.mElements[k].mSemitonesMatch;
      Element element;
      // Without this flag an empty pattern, whose masks are both zero, would pass the mask test
      // for every chord.
      element.never = match.empty();
      // A tone marked neither present nor absent sets no bit and so is free. Present at 0, 4 and 7
      // gives 1 + 16 + 128 = 145.
      for (std::size_t s = 0; s < match.size() && s < 12; ++s) {
        if (match[s] == TSemiMatch_Present) element.present |= std::uint64_t{1} << s;
        if (match[s] == TSemiMatch_Absent) element.absent |= std::uint64_t{1} << s;
      }
      elements_.push_back(element);
      steps_.push_back(
          k == 0 ? 0 : KeyStep(row.mElements[k].mRootDistToHarmCenter, row.mElements[k - 1].mRootDistToHarmCenter));
    }
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [&rows](SortedRow const& a, SortedRow const& b) {
    return RanksBefore(rows[a.index], rows[b.index]);
  });
}

bool ProgressionMatcher::Matches(SortedRow const& row, CHarmAnlsChords const& chords, std::size_t start) const {
  // Testing start first keeps the unsigned subtraction from wrapping. With 5 chords and start 3, a
  // row of 3 fails because 2 < 3.
  if (row.count == 0 || start >= chords.size() || chords.size() - start < row.count) return false;
  for (std::size_t k = 0; k < row.count; ++k) {
    CHarmAnlsChord const& chord = chords[start + k];
    Element const& element = elements_[row.first + k];
    if (chord.IsUndef() || element.never) return false;
    // A mask with a bit above the octave reads as empty, as CSemitonesMatch
    // reads it.
    const std::uint64_t word = chord.mSemitones.Word();
    const std::uint64_t flags = (word & ~CSemitones::kProperBits) != 0 ? 0 : word;
    if ((flags & element.present) != element.present || (flags & element.absent) != 0) return false;
    if (k > 0 && KeyStep(chord.mRootKeyEnh.mKeyNr, chords[start + k - 1].mRootKeyEnh.mKeyNr) != steps_[row.first + k]) {
      return false;
    }
  }
  return true;
}

void ProgressionMatcher::ForwardMatches(CHarmAnlsChords const& chords, std::size_t start, bool best,
                                        std::vector<std::size_t>& out) const {
  out.clear();
  for (SortedRow const& row : sorted_) {
    // Equally good rows are adjacent after the sort, so the first one that falls short of the
    // first match ends the search.
    if (best && !out.empty() && !rows_[row.index].MatchesAsGoodAs(rows_[out.front()])) break;
    if (Matches(row, chords, start)) out.push_back(row.index);
  }
}

std::size_t ProgressionMatcher::FirstForwardMatch(CHarmAnlsChords const& chords, std::size_t start) const {
  for (SortedRow const& row : sorted_) {
    if (Matches(row, chords, start)) return row.index;
  }
  return rows_.size();
}

CHarmCenterLite ProgressionMatcher::CentreOfMatch(std::size_t row, std::size_t start,
                                                  CHarmAnlsChords const& chords) const {
  CHarmAnlsProgression const& progression = rows_[row];
  if (progression.mElements.empty()) return CHarmCenterLite_Undef;
  return CentreOfFoundProgression(progression, progression.mElements.size() - 1, start, chords,
                                  [this](CHarmCenterLite& centre) {
                                    for (auto const& [before, after] : spelled_) {
                                      if (before == centre) {
                                        centre = after;
                                        return;
                                      }
                                    }
                                    // The next call changes centre in place, so its old value is
                                    // copied first to serve as the lookup key.
                                    const CHarmCenterLite before = centre;
                                    centre.SetRootKeyEnhWithLeastSigns();
                                    spelled_.emplace_back(before, centre);
                                  });
}

}  // namespace tessaloom::harmony_internal
