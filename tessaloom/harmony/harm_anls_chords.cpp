/*
 * Keeps a chord list ordered by position through insertions and answers questions about its end
 * and its distinct chords. Both insert calls end in the same stable sort, and one comparison
 * serves search and sort alike. Appending directly does not sort, so the order is then up to the
 * caller.
 */
#include "tessaloom/harmony/harm_anls_chords.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/undef_double.h"

namespace tessaloom {

namespace {

bool ByPosition(CHarmAnlsChordWithPos const& a, CHarmAnlsChordWithPos const& b) {
  return harmony_internal::PositionLess(a.mPosition, b.mPosition);
}

}  // namespace

void CHarmAnlsChords::InsertAtCorrectPosition(const_iterator first, const_iterator last) {
  if (first == last) return;
  const double position = first->mPosition;
  // Searching for a strictly greater position puts new chords behind those already at the same
  // position.
  const auto where = std::find_if(cbegin(), cend(), [position](CHarmAnlsChordWithPos const& chord) {
    return harmony_internal::PositionLess(position, chord.mPosition);
  });
  InsertAtCorrectPosition(where, first, last);
}

void CHarmAnlsChords::InsertAtCorrectPosition(const_iterator where, const_iterator first, const_iterator last) {
  if (first == last) return;
  // std::less gives a total order even for pointers into different arrays, where a plain < is
  // unspecified.
  const std::less<const CHarmAnlsChordWithPos*> before;
  const CHarmAnlsChordWithPos* p = &*first;
  if (!before(p, data()) && before(p, data() + size())) {
    // A range of this list: copied first, since the insertion moves it.
    const CHarmAnlsChords copy(first, last);
    const auto offset = where - cbegin();
    insert(cbegin() + offset, copy.begin(), copy.end());
  } else {
    insert(where, first, last);
  }
  // Needed because the range goes in as one block: 1 and 3 put into 0 2 4 first give 0 1 3 2 4.
  SortByPosition();
}

void CHarmAnlsChords::SortByPosition() {
  if (!std::is_sorted(begin(), end(), ByPosition)) std::stable_sort(begin(), end(), ByPosition);
}

double CHarmAnlsChords::LastChordEndPos() const {
  if (empty()) return harmony_internal::kUndefDouble;
  // Relies on the list being sorted. An undefined last position stays undefined, since adding 1.0
  // to -DBL_MAX is lost in rounding.
  return back().mPosition + 1.0;
}

CHarmAnlsChords::const_iterator CHarmAnlsChords::LastNonUndefChord() const {
  for (auto it = cend(); it != cbegin();) {
    --it;
    if (!it->IsUndef()) return it;
  }
  return cend();
}

CHarmAnlsChordsSet CHarmAnlsChords::CreateSetOfNonUndefChords() const {
  CHarmAnlsChordsSet set;
  for (CHarmAnlsChordWithPos const& chord : *this) {
    // The set stores only the CHarmAnlsChord part, so a chord repeated at another position counts
    // once.
    if (!chord.IsUndef()) set.insert(chord);
  }
  return set;
}

std::size_t CHarmAnlsChords::CountDifferentNonUndefChords() const { return CreateSetOfNonUndefChords().size(); }

std::ostream& CHarmAnlsChords::AppendJSONString(std::ostream& os) const {
  return harmony_internal::AppendJSONList(os, *this);
}

}  // namespace tessaloom
