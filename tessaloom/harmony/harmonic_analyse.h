// CHarmonicAnalyse: the harmonic analysis of a chord sequence. Filled with
// chords at beat positions (and, if the host has them, key signatures), it
// finds the key areas the sequence moves through, by tonic or cadence
// progressions or by weighting the 24 keys, completes undefined key
// signatures, relates every chord to its centre and keeps the result until
// the host reads or writes it.
//
//   CHarmonicAnalyse analyser;
//   analyser.AnalyseFromChords(chords, {}, CHarmonicAnalyse::TAnalyse_TonicProgressions);
//   analyser.mHarmSignKeys;               // key signatures > centres > chords
//   analyser.AppendJSONString(std::cout); // {"HarmSignKeys": [...]}
//
// A value type; one analyser must not be used from two threads at once.
// Positions into the result (FillManually_ references, found chords) are
// indices, valid in copies of the analyser and after later appends.
#ifndef TESSALOOM_HARMONY_HARMONIC_ANALYSE_H_
#define TESSALOOM_HARMONY_HARMONIC_ANALYSE_H_

#include <cstddef>
#include <cstdint>
#include <ios>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_progressions.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tessaloom/harmony/harm_center_weight_analysis.h"
#include "tessaloom/harmony/harm_copy.h"
#include "tessaloom/harmony/harm_copy_search.h"
#include "tessaloom/platform/error.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom {

struct TChordStringParse;

class CHarmonicAnalyse {
 public:
  // The centre search of Analyse. Any other value runs no search.
  enum TAnalyse : std::int32_t {
    TAnalyse_None = 0,
    // Tonic progressions, then the weighting of the centres still undefined.
    TAnalyse_TonicProgressions = 1,
    // Cadence progressions per key signature, then the same weighting.
    TAnalyse_CadenceProgressions = 2,
    // The weighting of every centre.
    TAnalyse_CenterWeight = 3,
  };
  // Which centres a search step works on.
  enum TOnlyUndefCenters : std::int32_t {
    TOnlyUndefCenters_OnlyUndef = 0,  // those without root
    TOnlyUndefCenters_All = 1,
  };

  // What _FindHarmCenterViaTonicProgression found: the centre implied at the
  // chord, or found false, the undefined centre and the list's end.
  struct TFoundHarmCenter {
    bool mFound = false;
    CHarmCenterLite mHarmCenter;
    std::size_t mChord = 0;
  };

  // References to what the FillManually_ entries appended: indices into
  // mHarmSignKeys, the key signature's centres and the centre's chords. A
  // reference past the lists names nothing (kNone).
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct TSignKeyRef {
    std::size_t mSignKey = kNone;
  };
  struct TCenterRef {
    std::size_t mSignKey = kNone;
    std::size_t mCenter = kNone;
  };
  struct TChordRef {
    std::size_t mSignKey = kNone;
    std::size_t mCenter = kNone;
    std::size_t mChord = kNone;
  };

  // ------------------------------------------------------------ entries
  // Replaces the content with the chords (in ascending position; a position
  // that is no finite number is undefined, -DBL_MAX) and the key signatures
  // (one undefined key signature when there are none), then Analyse. The
  // whole sequence starts in the last centre of the last key signature.
  void AnalyseFromChords(CHarmAnlsChords const& chords, CHarmAnlsSignKeys const& signKeys, TAnalyse analyse);
  // On the current content: the search, merging equal neighbouring key
  // signatures and centres, undefined key signatures from their most
  // frequent centre, undefined centres from their key signature, and every
  // chord's distances to its centre.
  void Analyse(TAnalyse analyse);

  // Appends a copy; the content is filled bit by bit, and nothing is
  // sorted. A reference that names nothing appends nothing.
  TSignKeyRef FillManually_AppendSignKey(CHarmAnlsSignKey const& signKey);
  TCenterRef FillManually_AppendHarmCenterInSignKey(TSignKeyRef signKey, CHarmAnlsCenter const& centre);
  TChordRef FillManually_AppendChordInHarmCenter(TCenterRef centre, CHarmAnlsChordWithPos const& chord);

  // Clears `out`, then appends every chord of every centre of every key
  // signature, in that order, with their distances.
  void ListAllHarmChords(CHarmAnlsChords& out) const;

  // ------------------------------------------------------------ inputs
  // (harmonic_analyse_inputs.cpp)
  // The chords of a chord-symbol text (chord_string_parse.h) and the key
  // signatures, as _FillAnalyserWithSignKeysAndChords takes chords.
  void _FillAnalyserWithSignKeysAndChordString(CHarmAnlsSignKeys const& signKeys, std::string_view text,
                                               TChordStringParse const& settings);
  // _FillAnalyserWithSignKeysAndChordString, then Analyse.
  void AnalyseFromChordString(std::string_view text, CHarmAnlsSignKeys const& signKeys, TAnalyse analyse,
                              TChordStringParse const& settings);
  // The text of the file (regular files up to 256 MiB), read with the
  // library's own settings, without key signatures, analysed with the
  // tonic progressions: the arguments after the path are accepted and not
  // used. False, with nothing read (an empty sequence is analysed), when the
  // file cannot be read.
  bool AnalyseFromChordStringFile(std::string const& path, CHarmAnlsSignKeys const& signKeys, TAnalyse analyse,
                                  TChordStringParse const& settings);
  // The chord symbols of a MusicXML file (musicxml_doc.h): the document's
  // key signatures (one undefined one without), every harmony but "N.C."
  // and "none" into the input sequence and into the first centre of the
  // last key signature that starts at or before it, the undefined end
  // marker where the last one ends, then Analyse. False, with `error` set
  // when given, when the file could not be read whole; what was read is
  // analysed all the same.
  bool AnalyseFromMusicXMLFile(std::string const& path, TAnalyse analyse, platform::Error* error = nullptr);

  // ------------------------------------------------------------ repeated sequences
  // (harmonic_analyse_copies.cpp; the search of harm_copy_search.h on
  // mHarmChords)
  void FindHarmCopies(CHarmCopies& copies) const;
  void ListAllHarmChordsWithLength(CHarmAnlsChordsWithLength& out) const;
  void GenerateVectorWithRepeatingSequenceIndices(THarmSequences& sequences,
                                                  CHarmAnlsChordsWithLength const& chords) const;
  void RecursiveFillWithSequences(CHarmAnlsChordsWithLength const& chords, THarmSequences const& sequences,
                                  std::size_t firstIndex, double offsetBeats, CHarmCopies& copies) const;
  void FindRecurringChordIndices(std::vector<std::size_t>& indices, CHarmAnlsChordsWithLength const& chords,
                                 std::size_t index) const;
  void InsertRangeStartIfNoCollision(std::vector<std::size_t>& starts, std::size_t start, std::size_t length) const;

  // {"HarmSignKeys":<line end><the key signatures' text>} without a line
  // end after it; numbers never depend on a locale.
  std::ostream& AppendJSONString(std::ostream& os) const;
  // Writes AppendJSONString into the file, opened with `openMode` and the
  // output flag. False when the file cannot be opened, written or closed.
  bool WriteAnalysisResultToFile(std::string const& path, std::ios_base::openmode openMode) const;

  // Trace family (harm_anls_trace.h): "CHarmonicAnalyse: " and the key
  // signatures' listing; the brief form (also TraceStr's) is theirs.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // ------------------------------------------------------------ steps
  // mHarmSignKeys := a copy (positions that are no finite number become
  // undefined); the default undefined key signature when it is empty.
  void _FillAnalyserWithSignKeysOrCreateDefault(CHarmAnlsSignKeys const& signKeys);
  // mHarmChords := the chords, the key signatures as above, a centre for the
  // last key signature when it has none (its root, the mask of its kind, its
  // position), and the whole sequence as that centre's chords.
  void _FillAnalyserWithSignKeysAndChords(CHarmAnlsSignKeys const& signKeys, CHarmAnlsChords const& chords);
  void _MergeAdjacentSameSignKeys();
  void _MergeAdjacentSameHarmCenters();

  // The tonic search: the centre alternatives of mHarmChords cut every key
  // signature's chords into centres; without alternatives, the tonic scan
  // of every key signature.
  void _FindAndInsertHarmCentersUsingTonicProgressions(TOnlyUndefCenters only);
  // The scans of one key signature's centres with mProgressions: at the
  // first chord where a row matches, the centre takes the key the row
  // implies and widens over the neighbouring chords that fit it; the chords
  // before go to the previous centre, those after to the next.
  void _FindAndInsertHarmCenterUsingTonicProgressions_ForSignKey(CHarmAnlsSignKey& signKey, TOnlyUndefCenters only);
  void _FindAndInsertHarmCentersUsingCadenceProgression_ForSignKey(CHarmAnlsSignKey& signKey, TOnlyUndefCenters only);
  void _FindAndInsertHarmCentersUsingCadenceProgressions(TOnlyUndefCenters only);
  // The centre of the best tonic row matching from `chord` (the key signature
  // is not read).
  TFoundHarmCenter _FindHarmCenterViaTonicProgression(std::size_t chord, CHarmAnlsChords const& chords,
                                                      CHarmAnlsSignKey const& signKey) const;
  // Widens [first, last] over the neighbouring chords that fit the centre,
  // then makes `last` an exclusive end (unless it is the list's end).
  // Returns the last fit test's result, true when none was made.
  bool _ExtendRangeOfHarmCenter(CHarmCenterLite const& centre, CHarmAnlsChords const& chords, std::size_t& first,
                                std::size_t& last) const;
  // The weighting of the centres (with chords) that `only` selects; an
  // undefined key signature takes its centres' key.
  void _FindAndInsertHarmCentersUsingCenterWeightAnalysis(CHarmCenterWeightAnalysisParams const& params,
                                                          TOnlyUndefCenters only);

  // The input sequence, ascending by position; the analysis does not change it.
  CHarmAnlsChords mHarmChords;
  // The key signatures with their centres and chords: input and result.
  CHarmAnlsSignKeys mHarmSignKeys;
  // Set by the MusicXML entry; nothing here reads it.
  std::vector<std::uint64_t> mChordSequences;
  // The table of the last progression search.
  CHarmAnlsProgressions mProgressions;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARMONIC_ANALYSE_H_
