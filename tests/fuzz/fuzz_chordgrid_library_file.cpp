// Library-file reader: a file (starting with "gchT") or bare chord chunks.
// Every chord read must lie within the format's ranges, be named, be
// proposed a root, and what writes back must re-read equal.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_harmony.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;

using fuzz_support::Check;

void CheckRanges(const GChBasicChord& c) {
  Check(c.rootNote() >= -1 && c.rootNote() <= 11 && c.bassNote() >= -1 && c.bassNote() <= 11);
  Check(c.difficultyLevel() <= 7 && c.chordElemCount() <= 15);
  // Chunks holding nothing at all are dropped.
  Check(c.chordElemCount() > 0 || !c.isEmpty() || c.userName().has_value());
  int lo = 31, hi = 0;
  for (const auto& e : c.chordElems()) {
    Check(e->fingerNumber() <= 5 && e->absFretIndex() <= 31 && e->fingerPointType() <= 1);
    Check(e->coveredMinStr() <= e->coveredMaxStr() && e->coveredMaxStr() <= 15);
    lo = std::min(lo, e->absFretIndex());
    hi = std::max(hi, e->absFretIndex());
  }
  Check(c.chordElems().empty() || hi - lo <= 7);
}

// A grid with a root or a user name has a name; every grid is proposed a
// root, whatever its strings sound, and is named with it.
void CheckNames(const std::shared_ptr<GChBasicChord>& basic) {
  const auto chord = GChChord::initWithChordRange(basic, 0);
  const bool userNamed = basic->userName() && !basic->userName()->empty();
  Check(chord->chordName(0).has_value() == (userNamed || basic->rootNote() >= 0));
  const int root = GChProposedRootNoteFromChord(chord.get(), 3);
  Check(root >= 0 && root <= 11);
  Check(GChHarmonyCommaSeparatedStringFromChord(chord.get(), root, 2, 3).has_value());
}

void CheckSameLibrary(const GChLibrary& a, const GChLibrary& b) {
  Check(a.numberOfChords() == b.numberOfChords());
  Check(a.libraryName() == b.libraryName() && a.isReadOnlyLibrary() == b.isReadOnlyLibrary());
  Check(a.tuning()->tuningName() == b.tuning()->tuningName());
  for (std::size_t i = 0; i < a.numberOfChords(); ++i) {
    const auto& x = *a.basicChords()[i];
    const auto& y = *b.basicChords()[i];
    Check(x.isEqualToChordRange(&y, true) && x.userName() == y.userName());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto db = GChDatabase::init();
  std::shared_ptr<GChLibrary> library;
  if (bytes.compare(0, 4, "gchT") == 0) {
    db->readOneRegularFile(bytes, std::nullopt);
    const auto libraries = db->allLibrariesForAnyTuning();
    Check(libraries.size() <= 1);
    if (libraries.empty()) return 0;
    library = libraries[0];
  } else {
    library = db->tuningWithDefaultGuitarTuning()->createLibraryWithPath(std::nullopt);
    std::uint64_t count = 0;
    library->readChordChunksFromBuffer(data, size, count);
    Check(count == library->numberOfChords());
  }
  for (const auto& c : library->basicChords()) {
    CheckRanges(*c);
    CheckNames(c);
  }

  const auto content = library->wholeLibraryFileContent();
  Check(content.has_value());
  auto again = GChDatabase::init();
  Check(again->readOneRegularFile(*content, std::nullopt));
  const auto reread = again->allLibrariesForAnyTuning();
  Check(reread.size() == 1 && !reread[0]->hasUnreadChords());
  CheckSameLibrary(*library, *reread[0]);
  Check(reread[0]->wholeLibraryFileContent() == content);
  return 0;
}
