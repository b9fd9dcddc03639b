// CHarmAnlsChords: the chord list of every harmonic centre and the input of
// the analyser, positioned chords in ascending position; CHarmAnlsChordsSet:
// the distinct chords of a list.
//
//   CHarmAnlsChords chords;                     // a vector of CHarmAnlsChordWithPos
//   chords.push_back({CChordLite("C", prefs), 0.0});
//   chords.InsertAtCorrectPosition(more.begin(), more.end());  // kept in order
//   chords.LastChordEndPos();                   // last position + 1 beat
//   chords.CountDifferentNonUndefChords();      // C# and Db count twice
//
// Sorts by position are stable: chords at the same position keep their order.
// A position that is no number sorts as the undefined position -DBL_MAX, so a
// damaged position can never break the order.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORDS_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORDS_H_

#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord.h"

namespace tessaloom {

struct TChordStringParse;

// Distinct chords by CHarmAnlsChord::operator<: chords that differ only in
// their directions or distances are one element, the first inserted stays.
class CHarmAnlsChordsSet : public std::set<CHarmAnlsChord> {
 public:
  using std::set<CHarmAnlsChord>::set;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

class CHarmAnlsChords : public std::vector<CHarmAnlsChordWithPos> {
 public:
  using std::vector<CHarmAnlsChordWithPos>::vector;
  CHarmAnlsChords() = default;
  // The chords of a chord-symbol text (chord_string_parse.h).
  CHarmAnlsChords(std::string_view text, TChordStringParse const& settings);
  // Replaces the contents by the chords of the text.
  void ParseStringIntoChords(std::string_view text, TChordStringParse const& settings);

  // Inserts [first, last) before the first chord whose position is greater
  // than that of the range's first chord, then sorts the list by position.
  // Nothing for an empty range. The range may come from this list.
  void InsertAtCorrectPosition(const_iterator first, const_iterator last);
  // Inserts [first, last) before `where` (an iterator into this list), then
  // sorts the list by position. Nothing for an empty range.
  void InsertAtCorrectPosition(const_iterator where, const_iterator first, const_iterator last);
  // Stable, by position ascending.
  void SortByPosition();

  // The last chord's position + 1.0 (a last chord lasts one beat); -DBL_MAX
  // for an empty list.
  double LastChordEndPos() const;
  // The last chord with a root (root key not 15), or end().
  const_iterator LastNonUndefChord() const;
  // The chords with a root, inserted in list order.
  CHarmAnlsChordsSet CreateSetOfNonUndefChords() const;
  std::size_t CountDifferentNonUndefChords() const;

  // "[", a line end, per chord "{" its members "}" with "," between chords
  // and a line end after each, then "]" and a line end.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORDS_H_
