// Checks shared by the fuzz targets of the analysis inputs: chord lists with
// finite positions in order, copies with sound bar counts, documents whose
// harmonies follow each other.
#ifndef TESSALOOM_TESTS_FUZZ_HARMONY_INPUT_CHECKS_H_
#define TESSALOOM_TESTS_FUZZ_HARMONY_INPUT_CHECKS_H_

#include <cmath>
#include <cstdlib>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_copy_search.h"
#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tests/fuzz/fuzz_check.h"

namespace fuzz_harmony_inputs {

using fuzz_support::Check;

// Finite positions that never decrease.
inline void CheckOrdered(tessaloom::CHarmAnlsChords const& chords) {
  for (std::size_t i = 0; i < chords.size(); ++i) {
    Check(std::isfinite(chords[i].mPosition));
    if (i > 0) Check(chords[i - 1].mPosition <= chords[i].mPosition);
  }
}

// The repeated-sequence search on the list: copies at finite positions in
// order, their sources back (offset 0 or below).
inline void CheckCopies(tessaloom::CHarmAnlsChords const& chords) {
  tessaloom::CHarmCopies copies;
  tessaloom::FindHarmCopies(chords, copies);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    Check(std::isfinite(copies[i].mTargetPos));
    Check(copies[i].mSourceOffsetBars <= 0);
    Check(copies[i].mSourceOffsetChords == 0 && copies[i].mLengthChords == 0);
    if (i > 0) Check(copies[i - 1].mTargetPos <= copies[i].mTargetPos);
  }
}

// Each harmony where the one before ended, with a length of 0 or more; the
// document's repetitions one measure long or more; the analysed chords in
// order, ended where the last one ends.
inline void CheckDocument(tessaloom::TMusicXMLDoc const& doc) {
  double end = 0.0;
  for (tessaloom::TMusicXMLHarmony const& h : doc.Harmonies) {
    Check(std::isfinite(h.Position) && std::isfinite(h.Length));
    Check(h.Position == end && h.Length >= 0.0);
    end = h.Position + h.Length;
  }
  for (tessaloom::CHarmCopy const& copy : doc.HarmCopies) {
    Check(std::isfinite(copy.mTargetPos) && copy.mSourceOffsetBars >= 1 && copy.mLengthBars >= 1);
  }
  for (std::uint64_t start : doc.ChordSequences) Check(start <= doc.Harmonies.size());
  const tessaloom::TMusicXMLDocChords chords = tessaloom::ChordsOfMusicXMLDoc(doc);
  Check(chords.mChords.size() == chords.mLengths.size());
  CheckOrdered(chords.mChords);
  if (!chords.mChords.empty()) Check(chords.mEnd >= chords.mChords.back().mPosition);
}

}  // namespace fuzz_harmony_inputs

#endif  // TESSALOOM_TESTS_FUZZ_HARMONY_INPUT_CHECKS_H_
