// `tessaloom chord [--algo rules|net] [--root] NOTE...`: the likeliest root of
// the sounding notes, with the chord spelled in the root's scale, its name
// under the three preference sets and its compact form's JSON.
//   NOTE   a MIDI note number 0..127, or a note name with octave as
//          `tessaloom note` reads it (C3 is 60)
//   --root only the root: its key number and spelling word, "7 neutral"
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/chord_types.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CChordHeavy;
using tessaloom::CNote;
using tessaloom::CurrentChordNamePrefs;
using tessaloom::TSingleChordAnalysisAlgo;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A note number, or a key name followed by an octave number and nothing
// else; no value for anything else.
std::optional<CNote> ReadNote(const std::string& text) {
  if (AllDigits(text)) {
    if (text.size() > 3) return std::nullopt;
    const long n = std::stol(text);
    if (n > 127) return std::nullopt;
    return CNote(n, tessaloom::TEnh_n);
  }
  std::string ascii = text;
  tessaloom::ConvertUtf8SharpAndFlatToAscii(ascii);
  tessaloom::CKeyEnh key;
  int index = 0;
  key.SetFromString(ascii, &index, CurrentChordNamePrefs);
  if (index <= 0) return std::nullopt;
  std::string_view octave = std::string_view(ascii).substr(static_cast<std::size_t>(index));
  if (!octave.empty() && octave.front() == '-') octave.remove_prefix(1);
  if (!AllDigits(octave)) return std::nullopt;
  CNote note;
  if (!note.SetFromString(text, CurrentChordNamePrefs)) return std::nullopt;
  return note;
}

const char* BasicChordWord(tessaloom::TBasicChord kind) {
  switch (kind) {
    case tessaloom::bc_maj: return "major";
    case tessaloom::bc_min: return "minor";
    case tessaloom::bc_aug: return "augmented";
    case tessaloom::bc_dim: return "diminished";
    case tessaloom::bc_sus4: return "suspended fourth";
    case tessaloom::bc_sus2: return "suspended second";
    case tessaloom::bc_power: return "power chord";
    default: return "none";
  }
}

// The table row with the chord's pitch classes above its root, in any
// voicing; null when none has them.
const tessaloom::CChordType* TypeOf(CChordHeavy const& chord) {
  const tessaloom::CSemitones semitones = chord.Semitones();
  for (const tessaloom::CChordType& row : tessaloom::s_chordTypes.mBuiltIn) {
    if (row.mIntvlSet.ToSemitones() == semitones) return &row;
  }
  return nullptr;
}

}  // namespace

int RunChord(const Args& args) {
  bool useNet = false;
  bool rootOnly = false;
  tessaloom::CMySet<CNote> notes;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--root") {
      rootOnly = true;
    } else if (arg == "--algo") {
      if (i + 1 == args.size()) return Usage();
      const std::string& algo = args[++i];
      if (algo != "rules" && algo != "net") return Usage();
      useNet = algo == "net";
    } else {
      const std::optional<CNote> note = ReadNote(arg);
      if (!note) return Usage();
      notes.insert(*note);
    }
  }
  if (notes.empty()) return Usage();

  CChordHeavy chord;
  chord.SetFromNoteSet(notes);
  CChordHeavy other = chord;
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(useNet ? tessaloom::TSingleChordAnalysisAlgo_NeuronalNet
                                                             : tessaloom::TSingleChordAnalysisAlgo_Scoring);
  const tessaloom::CKeyEnh root = chord.RootKeyEnh();
  if (rootOnly) {
    std::cout << tessaloom::platform::IntText(root.mKeyNr) << ' ' << root.mEnh << '\n';
    return 0;
  }
  other.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(useNet ? tessaloom::TSingleChordAnalysisAlgo_Scoring
                                                             : tessaloom::TSingleChordAnalysisAlgo_NeuronalNet);

  std::cout << "root: " << KeyName(root) << " (" << (useNet ? "rules" : "net") << ": "
            << KeyName(other.RootKeyEnh()) << ")\n";
  std::cout << "basic: " << BasicChordWord(chord.BasicChord()) << '\n';
  std::cout << "intervals:";
  const tessaloom::CSemitones semitones = chord.Semitones();
  for (int i = 0; i < 12; ++i) {
    if (semitones.HasIntvl(i)) std::cout << ' ' << i;
  }
  std::cout << '\n';
  const tessaloom::CChordType* type = TypeOf(chord);
  std::cout << "type: ";
  if (type != nullptr) {
    std::cout << type->mName << " (id " << tessaloom::platform::IntText(type->mChordTypeId) << ")\n";
  } else {
    std::cout << "none\n";
  }
  std::cout << "notes:";
  for (CNote const& note : chord.Notes()) std::cout << ' ' << note.Name(CurrentChordNamePrefs);
  std::cout << '\n';
  std::cout << "name: " << chord.Name(CurrentChordNamePrefs) << '\n';
  std::cout << "name (ASCII): " << chord.Name(tessaloom::ChordNamePrefsNonUTF8) << '\n';
  std::cout << "name (comma-separated): " << chord.Name(tessaloom::CurrentChordNamePrefs_Pendrix) << '\n';
  tessaloom::CChordLite lite;
  lite.SetFromChordHeavy(chord);
  std::cout << "compact: ";
  lite.AppendJSONString(std::cout) << '\n';
  return 0;
}

}  // namespace tessaloom_cli
