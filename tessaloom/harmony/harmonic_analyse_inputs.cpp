// The analyser's entries from outside inputs: a chord-symbol text, a text
// file and the chord symbols of a MusicXML file.
#include "tessaloom/harmony/harmonic_analyse.h"

#include <algorithm>
#include <utility>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom {

namespace {

// A chord-symbol file is a lead sheet, not a library.
constexpr std::size_t kMaxChordStringFileBytes = 256u << 20;

}  // namespace

void CHarmonicAnalyse::_FillAnalyserWithSignKeysAndChordString(CHarmAnlsSignKeys const& signKeys,
                                                               std::string_view text,
                                                               TChordStringParse const& settings) {
  // Read straight into the input sequence: the fill's copy of the chords
  // into it is then a self-assignment, not a second list.
  mHarmChords = ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings);
  _FillAnalyserWithSignKeysAndChords(signKeys, mHarmChords);
}

void CHarmonicAnalyse::AnalyseFromChordString(std::string_view text, CHarmAnlsSignKeys const& signKeys,
                                              TAnalyse analyse, TChordStringParse const& settings) {
  _FillAnalyserWithSignKeysAndChordString(signKeys, text, settings);
  Analyse(analyse);
}

bool CHarmonicAnalyse::AnalyseFromChordStringFile(std::string const& path, CHarmAnlsSignKeys const& /*signKeys*/,
                                                  TAnalyse /*analyse*/, TChordStringParse const& /*settings*/) {
  platform::FileReadOptions options;
  options.max_bytes = kMaxChordStringFileBytes;
  const platform::FileReadResult read = platform::ReadWholeFile(path, options);
  AnalyseFromChordString(read.ok() ? std::string_view(read.bytes) : std::string_view(), {},
                         TAnalyse_TonicProgressions, TChordStringParse());
  return read.ok();
}

bool CHarmonicAnalyse::AnalyseFromMusicXMLFile(std::string const& path, TAnalyse analyse, platform::Error* error) {
  TMusicXMLDoc doc;
  const bool read = doc.LoadFromMusicXMLFile(path, error);
  _FillAnalyserWithSignKeysOrCreateDefault(doc.HarmSignKeys);

  TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(doc);
  mHarmChords = std::move(chords.mChords);
  for (CHarmAnlsChordWithPos const& chord : mHarmChords) {
    // The last key signature that starts at or before the chord; the list
    // holds the declared ones (undefined positions) before the changes met
    // in playing order.
    const auto after = std::upper_bound(mHarmSignKeys.begin(), mHarmSignKeys.end(), chord.mPosition,
                                        [](double position, CHarmAnlsSignKey const& signKey) {
                                          return harmony_internal::PositionLess(position, signKey.mPosition);
                                        });
    if (after == mHarmSignKeys.begin()) continue;
    CHarmAnlsSignKey& owner = *(after - 1);
    if (owner.mHarmCenters.empty()) {
      owner.mHarmCenters.push_back(
          CHarmAnlsCenter(harmony_internal::kUndefDouble, harmony_internal::kUndefDouble, CHarmCenterLite_Undef));
    }
    owner.mHarmCenters.front().mHarmChords.push_back(chord);
  }
  CHarmAnlsSignKey& last = mHarmSignKeys.back();
  if (!last.mHarmCenters.empty() && chords.mEnd != harmony_internal::kUndefDouble) {
    last.mHarmCenters.back().mHarmChords.push_back({CHarmAnlsChord_Undef, chords.mEnd});
  }
  mChordSequences = doc.ChordSequences;
  Analyse(analyse);
  return read;
}

}  // namespace tessaloom
