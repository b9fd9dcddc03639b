// make-grid-package TABLE PACKAGE
//
// Writes the factory chord-grid package from its text table (see
// guitar_chords.txt for the format) with the library's own writer: one
// read-only library "6-String Guitar Normal Tuning" on "Default Guitar
// Tuning". Exits 1 with a message naming the line for a bad table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_frets_text.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tessaloom/theory/chord_types.h"

namespace {

using namespace tessaloom;

bool ParseInt(const std::string& token, int lo, int hi, int& value) {
  if (token.empty() || token.size() > 3) return false;
  int v = 0;
  for (const char c : token) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // Both bounds are inclusive. The caller's variable is written only on success, so a refused
  // token leaves it as it was.
  if (v < lo || v > hi) return false;
  value = v;
  return true;
}

// One table line: name, root, bass, type, difficulty, then a fret and a
// finger per string.
std::shared_ptr<GChBasicChord> ParseLine(const std::string& line, std::string& error) {
  // On the first fault the function sets error and returns null; on success error is left alone.
  // Splitting at white space also drops the CR of a CRLF line.
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  const int strings = GChNumberOfStringsInShortTuning(kGChDefaultGuitarShortTuning);
  // This check must come before any indexing: the reads of tokens below rely on the exact count,
  // which is 5 + 12 = 17 for six strings.
  if (tokens.size() != static_cast<std::size_t>(5 + 2 * strings)) {
    error = "expected name, root, bass, type, difficulty and a fret and a finger per string";
    return nullptr;
  }
  int root = 0, bass = 0, type = 0, difficulty = 0;
  if (!ParseInt(tokens[1], 0, 11, root) || !ParseInt(tokens[2], 0, 11, bass) ||
      !ParseInt(tokens[3], 0, 4095, type) || !ParseInt(tokens[4], 0, 7, difficulty)) {
    error = "root and bass must be 0..11, type 0..4095, difficulty 0..7";
    return nullptr;
  }
  // The type is the identifier of a built-in row of the chord-type table.
  if (s_chordTypes.ChordTypeBuiltInFromId(static_cast<CChordTypeId>(type)) == s_chordTypes.mBuiltIn.end()) {
    error = "the type is no chord-type id of the table";
    return nullptr;
  }
  auto chord = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  // The ranges checked above fit the narrower types, so these casts lose nothing.
  chord->setRootNote(static_cast<std::int8_t>(root));
  chord->setBassNote(static_cast<std::int8_t>(bass));
  chord->setChordType(static_cast<std::uint16_t>(type));
  chord->setDifficultyLevel(static_cast<std::uint8_t>(difficulty));

  // Strings pressed by each finger at each fret, in the order they appear.
  std::vector<std::pair<std::pair<int, int>, std::vector<int>>> groups;
  // The fret each finger was first seen at. Together with the check below it gives each finger
  // number, 0 included, one fret and so one group.
  std::map<int, int> fretOfFinger;
  for (int s = 0; s < strings; ++s) {
    // The frets of all strings come first, then the fingers: with six strings, string 0 reads
    // tokens 5 and 11.
    const std::optional<int> fret = GChFretFromToken(tokens[5 + s]);
    const std::string& finger = tokens[5 + strings + s];
    // Tests for a missing value, not for zero: an open string's fret 0 passes.
    if (!fret) {
      error = "a fret is x, 0 or 1..32";
      return nullptr;
    }
    if (*fret <= 0) {
      if (finger != "-") {
        error = "a muted or open string takes the finger -";
        return nullptr;
      }
      // An open string adds nothing to the chord; only a muted one is recorded.
      if (*fret == kGChMutedFret) chord->setMuted(true, s);
      continue;
    }
    const int fretNumber = *fret;
    int fingerNumber = 0;
    if (!ParseInt(finger, 0, 5, fingerNumber)) {
      error = "a fretted string takes a finger 0..5";
      return nullptr;
    }
    // Finger 1 at fret 1 on two strings is a barre, but at fret 1 and then fret 3 the line is
    // refused.
    const auto known = fretOfFinger.find(fingerNumber);
    if (known != fretOfFinger.end() && known->second != fretNumber) {
      error = "one finger presses two frets";
      return nullptr;
    }
    fretOfFinger[fingerNumber] = fretNumber;
    // The chord element takes frets counted from 0, so fret 1 of the table becomes 0.
    const std::pair<int, int> key{fingerNumber, fretNumber - 1};
    // A linear search over a vector keeps the groups in order of first appearance, where a map
    // would sort them.
    auto it = groups.begin();
    while (it != groups.end() && it->first != key) ++it;
    if (it == groups.end()) {
      groups.push_back({key, {s}});
    } else {
      it->second.push_back(s);
    }
  }
  // Strings were added in rising order, so front is the lowest and back the highest. Finger 1 at
  // fret 1 on strings 0, 4 and 5 becomes one element with finger 1, fret 0, strings 0 to 5; the
  // strings between are not passed on. A single string gives the same number twice.
  for (const auto& [key, onStrings] : groups) {
    if (!chord->addChordElem_fingerNumber(key.first, key.second, onStrings.front(), onStrings.back())) {
      error = "spot or barre out of range";
      return nullptr;
    }
  }
  return chord;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-grid-package TABLE PACKAGE\n";
    return 2;
  }
  std::ifstream table(argv[1]);
  if (!table) {
    std::cerr << "make-grid-package: cannot read " << argv[1] << "\n";
    return 1;
  }
  // The same tuning constant as in ParseLine, so the chords and their library agree on the
  // strings.
  auto tuning = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
  tuning->setTuningName("Default Guitar Tuning");
  auto library = tuning->createLibraryWithPath(std::nullopt);
  library->setLibraryName("6-String Guitar Normal Tuning");
  library->setIsReadOnlyLibrary(true);

  std::string line;
  // The count also rises for skipped lines, because continue still runs the increment, so the
  // number in a message is the line's place in the file.
  for (int number = 1; std::getline(table, line); ++number) {
    // With CR in the set, an empty line of a CRLF file counts as blank. The npos test has to come
    // before the line is indexed.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error;
    auto chord = ParseLine(line, error);
    if (!chord) {
      std::cerr << argv[1] << ":" << number << ": " << error << "\n";
      // The first bad line ends the run before the package writer is reached.
      return 1;
    }
    library->addBasicChord(chord);
  }

  const std::string package = argv[2];
  // The library's content is asked for first; if there is none, the folder writer is not called
  // and the same message is printed.
  if (!library->wholeLibraryFileContent() || !GChWritePackageFolder(package, GChPackageFolderForLibraries({library}))) {
    std::cerr << "make-grid-package: cannot write " << package << "\n";
    return 1;
  }
  return 0;
}
