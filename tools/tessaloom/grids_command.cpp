// `tessaloom grids name FRETS... [--tuning T]` and
// `tessaloom grids list [--root KEY] [--type ID] [--tuning T] [--package DIR]`:
// chord grids as a host names and lists them, one JSON object per line.
//   FRETS  a token per string, lowest string first: x (muted), 0 (open) or
//          the fret 1..32 the string is stopped at
//   T      the open strings as comma-separated pitch names, lowest first
//          (C3 is 60); E2,A2,D3,G3,B3,E4 by default
//   name   one real spot per fretted string; the root proposed for the
//          sounding pitches and the grid's name with it (capo 0):
//          {"root":9,"name":"A m","pitches":[-1,57,64,69,72,76]}
//   list   the grids of T's tuning in the factory package (or the package
//          DIR; never the user's), filtered by root (a key name or 0..11)
//          and chord-type id, in display order under capo 0:
//          {"id":0,"root":0,"bass":0,"type":1,"difficulty":1,"favorite":false,
//           "frets":"x 3 2 0 1 0","name":"C","library":"...","tuning":"..."}
// Options stand anywhere; a bad argument prints the usage and exits 2, a
// package that cannot be opened exits 1.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_frets_text.h"
#include "tessaloom/chordgrid/gch_harmony.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_short_tuning.h"
#include "tessaloom/chordgrid/gch_simple_database.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tools/tessaloom/commands.h"
#include "tools/tessaloom/json_text.h"

namespace tessaloom_cli {

namespace {

using namespace tessaloom;

// The comma-separated pitch names of a valid tuning (3 to 16 strings, each
// 1..127); none for anything else.
std::optional<GChShortTuning> ReadTuning(std::string_view text) {
  GChShortTuning tuning{};
  std::size_t strings = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const int pitch = GChMidiPitchForPitchString(text.substr(0, comma));
    if (pitch < 1 || strings == tuning.size()) return std::nullopt;
    tuning[strings++] = static_cast<std::uint8_t>(pitch);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!GChIsValidShortTuning(tuning)) return std::nullopt;
  return tuning;
}

// A decimal number lo..hi without sign; none for anything else.
std::optional<long> ReadNumber(std::string_view text, long lo, long hi) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// A pitch class 0..11, or a key name and nothing after it ("F#", "Bb", "F♯").
std::optional<long> ReadRoot(const std::string& text) {
  if (const auto number = ReadNumber(text, 0, 11)) return number;
  std::string ascii = text;
  ConvertUtf8SharpAndFlatToAscii(ascii);
  CKeyEnh key;
  int read = 0;
  key.SetFromString(ascii, &read, CurrentChordNamePrefs);
  if (key.mKeyNr < 0 || key.mKeyNr > 11 || read <= 0 || static_cast<std::size_t>(read) != ascii.size()) {
    return std::nullopt;
  }
  return key.mKeyNr;
}

// The value after an option; false when there is none.
bool TakeValue(const Args& args, std::size_t& i, std::string& value) {
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

void AppendField(std::string& line, std::string_view name) {
  line += line.size() > 1 ? "," : "";
  AppendJsonString(line, name);
  line += ':';
}

void AppendOptionalString(std::string& line, const std::optional<std::string>& value) {
  if (value) {
    AppendJsonString(line, *value);
  } else {
    line += "null";
  }
}

void PrintLine(std::string& line) {
  line += "}\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

int RunGridsName(const Args& args) {
  GChShortTuning tuning = kGChDefaultGuitarShortTuning;
  std::vector<int> frets;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string value;
    if (args[i] == "--tuning") {
      if (!TakeValue(args, i, value)) return Usage();
      const auto read = ReadTuning(value);
      if (!read) return Usage();
      tuning = *read;
    } else if (const auto fret = GChFretFromToken(args[i])) {
      frets.push_back(*fret);
    } else {
      return Usage();
    }
  }
  const auto basic = GChBasicChordFromFrets(tuning, frets);
  if (!basic) return Usage();
  const auto chord = GChChord::initWithChordRange(basic, 0);
  const int root = GChProposedRootNoteFromChord(chord.get(), 0);
  basic->setRootNote(static_cast<std::int8_t>(root));

  std::string line = "{";
  AppendField(line, "root");
  line += platform::IntText(root);
  AppendField(line, "name");
  AppendOptionalString(line, chord->chordName(0));
  AppendField(line, "pitches");
  line += '[';
  for (int s = 0; s < chord->numberOfStrings(); ++s) {
    if (s > 0) line += ',';
    line += platform::IntText(chord->pitchForStringIndex(s, 0));
  }
  line += ']';
  PrintLine(line);
  return 0;
}

int RunGridsList(const Args& args) {
  long root = -2;  // any root
  long type = -1;  // any chord type
  GChShortTuning tuning = kGChDefaultGuitarShortTuning;
  std::string package = GChFactoryPackagePath();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    std::string value;
    if (!TakeValue(args, i, value)) return Usage();
    if (option == "--root") {
      const auto read = ReadRoot(value);
      if (!read) return Usage();
      root = *read;
    } else if (option == "--type") {
      const auto read = ReadNumber(value, 0, 65535);
      if (!read) return Usage();
      type = *read;
    } else if (option == "--tuning") {
      const auto read = ReadTuning(value);
      if (!read) return Usage();
      tuning = *read;
    } else if (option == "--package") {
      package = value;
    } else {
      return Usage();
    }
  }

  const auto db = GChSimpleDatabase::init();
  if (!db->readFromDbPackageAtPath(package)) {
    std::cerr << "tessaloom grids list: cannot open the package " << package << "\n";
    return 1;
  }
  db->setActiveTuning(db->tuningWithShortTuning(tuning, std::nullopt));
  for (const auto& chord : db->chordsFilteringFromLibrary(nullptr, root, 0, -2, 0, 0, type, -1, -1, false)) {
    const auto library = chord->gchLibrary();
    const auto libraryTuning = library ? library->tuning() : nullptr;
    std::string line = "{";
    AppendField(line, "id");
    line += platform::UnsignedText(chord->dbChordID());
    AppendField(line, "root");
    line += platform::IntText(chord->rootNote(0));
    AppendField(line, "bass");
    line += platform::IntText(chord->bassNote(0));
    AppendField(line, "type");
    line += platform::IntText(chord->chordType());
    AppendField(line, "difficulty");
    line += platform::IntText(chord->difficultyLevel());
    AppendField(line, "favorite");
    line += chord->isFavorite() ? "true" : "false";
    AppendField(line, "frets");
    AppendJsonString(line, GChFretsText(*chord->basicChord()));
    AppendField(line, "name");
    AppendOptionalString(line, chord->chordName(0));
    AppendField(line, "library");
    AppendOptionalString(line, library ? library->libraryName() : std::nullopt);
    AppendField(line, "tuning");
    AppendOptionalString(line, libraryTuning ? std::optional(libraryTuning->tuningName()) : std::nullopt);
    PrintLine(line);
  }
  return 0;
}

}  // namespace

int RunGrids(const Args& args) {
  if (args.empty()) return Usage();
  const Args rest(args.begin() + 1, args.end());
  if (args[0] == "name") return RunGridsName(rest);
  if (args[0] == "list") return RunGridsList(rest);
  return Usage();
}

}  // namespace tessaloom_cli
