// `tessaloom chords [--copies] --text FILE | --musicxml FILE`: the chords an
// analysis would take from a chord-symbol text file or a MusicXML file
// (plain or .mxl), without analysing them, one line each:
//   key POS ROOT TYPE              (MusicXML) each key signature of the
//                                  document, TYPE 1 major, 2 minor
//   chord POS LEN ROOT BASS MASK   each chord: the text's records before the
//                                  end marker, LEN up to the next record; the
//                                  MusicXML harmonies taken, LEN their length
//   end POS                        where the last chord ends (none without
//                                  chords)
//   repeat TARGET OFFSET LENGTH    (MusicXML) each repetition laid out, in bars
//   copy TARGET OFFSET LENGTH      with --copies: each repeated chord sequence
//                                  the search finds, in bars
// Beats with two decimals ("-" undefined), keys as KEY:SPELLING (0:2 C, 3:1
// E flat, 15:7 none), masks in decimal. A file that cannot be read or is
// damaged: what was read is printed, one line on stderr, exit status 1.
#include <cmath>
#include <iostream>
#include <string>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/harm_copy_search.h"
#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/number_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using namespace tessaloom;

std::string Beats(double value) {
  return std::isfinite(value) && value != -DBL_MAX ? platform::FixedText(value, 2) : "-";
}

std::string Key(CKeyEnh key) { return platform::IntText(key.mKeyNr) + ":" + platform::IntText(key.mEnh); }

void PrintChord(CHarmAnlsChordWithPos const& chord, double length) {
  std::cout << "chord " << Beats(chord.mPosition) << ' ' << Beats(length) << ' ' << Key(chord.mRootKeyEnh) << ' '
            << Key(chord.mBassKeyEnh) << ' ' << platform::UnsignedText(chord.mSemitones.Word()) << '\n';
}

void PrintCopies(const char* word, CHarmCopies const& copies) {
  for (CHarmCopy const& copy : copies) {
    std::cout << word << ' ' << Beats(copy.mTargetPos) << ' ' << platform::IntText(copy.mSourceOffsetBars) << ' '
              << platform::UnsignedText(copy.mLengthBars) << '\n';
  }
}

void PrintSearchedCopies(CHarmAnlsChords const& chords) {
  CHarmCopies copies;
  FindHarmCopies(chords, copies);
  PrintCopies("copy", copies);
}

int Text(std::string const& path, bool copies) {
  const platform::FileReadResult read = platform::ReadWholeFile(path);
  if (!read.ok()) {
    std::cerr << "tessaloom chords: cannot read " << path << ": " << platform::FileReadStatusText(read.status) << '\n';
    return 1;
  }
  const CHarmAnlsChords chords = ParseStringIntoHarmAnlsChords::ParseIntoChords(read.bytes, TChordStringParse{});
  for (std::size_t i = 0; i + 1 < chords.size(); ++i) PrintChord(chords[i], chords[i + 1].mPosition - chords[i].mPosition);
  if (!chords.empty()) std::cout << "end " << Beats(chords.back().mPosition) << '\n';
  if (copies) PrintSearchedCopies(chords);
  return 0;
}

int MusicXml(std::string const& path, bool copies) {
  TMusicXMLDoc doc;
  platform::Error error;
  const bool ok = doc.LoadFromMusicXMLFile(path, &error);
  for (CHarmAnlsSignKey const& key : doc.HarmSignKeys) {
    std::cout << "key " << Beats(key.mPosition) << ' ' << Key(key.mSignKey.mRootKeyEnh) << ' '
              << static_cast<int>(key.mSignKey.mSignKeyType) << '\n';
  }
  const TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(doc);
  for (std::size_t i = 0; i < chords.mChords.size(); ++i) PrintChord(chords.mChords[i], chords.mLengths[i]);
  if (!chords.mChords.empty()) std::cout << "end " << Beats(chords.mEnd) << '\n';
  PrintCopies("repeat", doc.HarmCopies);
  if (copies) PrintSearchedCopies(chords.mChords);
  if (!ok) {
    std::cerr << "tessaloom chords: " << path << ": " << error.domain << " error " << error.code;
    if (error.line > 0) std::cerr << " at line " << error.line;
    std::cerr << ": " << error.description << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int RunChords(const Args& args) {
  bool copies = false;
  std::string text, musicxml;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--copies") {
      copies = true;
    } else if ((arg == "--text" || arg == "--musicxml") && i + 1 < args.size() && text.empty() && musicxml.empty()) {
      (arg == "--text" ? text : musicxml) = args[++i];
    } else {
      return Usage();
    }
  }
  if (text.empty() == musicxml.empty()) return Usage();
  return text.empty() ? MusicXml(musicxml, copies) : Text(text, copies);
}

}  // namespace tessaloom_cli
