// Chord grids: reading packages (a host's start-up reads two), sorting
// chord lists for display, and naming grids (a host names every grid it
// shows).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_chord_order.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_frets_text.h"
#include "tessaloom/chordgrid/gch_harmony.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/chordgrid/gch_simple_database.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace {

using namespace tessaloom;

// A grid of 2..5 elements within one hand's reach, with random fields.
std::shared_ptr<GChBasicChord> RandomGrid(std::mt19937& rng) {
  // No statement here draws from rng more than once, so the order of the draws is fixed and the
  // same seed gives the same grid.
  auto c = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  const int base = static_cast<int>(rng() % 12);
  const int n = 2 + static_cast<int>(rng() % 4);
  for (int e = 0; e < n; ++e) {
    const int s = static_cast<int>(rng() % 6);
    // With base in 0..11 the second argument lies in base..base+3, so it is at most 14. The finger
    // number runs 1, 2, 3, 4 and starts again at 1 for a fifth element. Two elements may draw the
    // same s.
    c->addChordElem_fingerNumber(1 + e % 4, base + static_cast<int>(rng() % 4), s, s);
  }
  if (rng() % 3 == 0) c->setMuted(true, 0);
  c->setRootNote(static_cast<std::int8_t>(rng() % 12));
  c->setBassNote(c->rootNote());
  c->setDifficultyLevel(static_cast<std::uint8_t>(rng() % 5));
  c->setChordType(static_cast<std::uint16_t>(1 + rng() % 121));
  c->setIsFavorite(rng() % 8 == 0, 0);
  return c;
}

// A package of `grids` grids in libraries of at most 1000.
std::string MakePackage(int grids) {
  static std::string root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gch_bench_XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  const std::string path = root + "/p" + std::to_string(grids) + ".gchdb";
  // The benchmark library may call a benchmark function several times to settle its iteration
  // count, and later calls reuse the package the first one wrote. That works because the contents
  // depend on grids alone, which is also the seed.
  if (std::filesystem::exists(path)) return path;
  std::mt19937 rng(grids);
  auto tuning = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
  GChLibraries libraries;
  // The inner loop advances done as well, so the last library takes the remainder: 2500 grids
  // would give libraries of 1000, 1000 and 500, named Library 0 to Library 2.
  for (int done = 0; done < grids;) {
    auto lib = tuning->createLibraryWithPath(std::nullopt);
    lib->setLibraryName("Library " + std::to_string(libraries.size()));
    for (int i = 0; i < 1000 && done < grids; ++i, ++done) lib->addBasicChord(RandomGrid(rng));
    libraries.push_back(lib);
  }
  GChWritePackageFolder(path, GChPackageFolderForLibraries(libraries));
  return path;
}

void BM_GChReadPackage(benchmark::State& state) {
  const std::string path = MakePackage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new database for each pass, so that no read finds grids left by the one before.
    auto db = GChDatabase::init();
    db->readFromDbPackageAtPath(path);
    benchmark::DoNotOptimize(db->allTunings().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GChReadPackage)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_GChSortChords(benchmark::State& state) {
  std::mt19937 rng(7);
  GChChords chords;
  for (int i = 0; i < state.range(0); ++i) chords.push_back(GChChord::initWithChordRange(RandomGrid(rng), 0));
  for (auto _ : state) {
    state.PauseTiming();
    // Sorting works in place, so each pass needs its own copy of the unsorted list; otherwise the
    // second pass onwards would sort a sorted one. The copy is made with the clock stopped.
    GChChords list = chords;
    state.ResumeTiming();
    GChSortChordsForDisplay(list, 2);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GChSortChords)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole filtered list a host shows: filter and sort 10k chords.
void BM_GChFilteredList(benchmark::State& state) {
  std::mt19937 rng(9);
  auto db = GChSimpleDatabase::init();
  auto tuning = db->tuningWithDefaultGuitarTuning();
  auto lib = tuning->createLibraryWithPath(std::nullopt);
  for (int i = 0; i < state.range(0); ++i) lib->addBasicChord(RandomGrid(rng));
  // The library is filled and its tuning made active before the loop, so the timed part is the one
  // call that returns the list.
  db->setActiveTuning(tuning);
  for (auto _ : state) {
    auto list = db->chordsFilteringFromLibrary(nullptr, -2, 0, -2, 0, 0, -1, -1, -1, false);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GChFilteredList)->Arg(10000)->Unit(benchmark::kMillisecond);

// Open and barre grips with their roots, named in turn.
std::vector<std::shared_ptr<GChChord>> Grips() {
  // Frets run from the lowest string to the highest, x for a string not played, and the root is a
  // key number counted from C = 0. In standard tuning x 3 2 0 1 0 sounds C E G C E, root 0, and x
  // 0 2 2 1 0 sounds A E A C E, root 9.
  const std::pair<const char*, int> grips[] = {
      {"x 3 2 0 1 0", 0}, {"x 0 2 2 1 0", 9}, {"3 2 0 0 0 3", 7},  {"x 0 2 0 1 0", 9},
      {"2 4 4 2 2 2", 6}, {"x 1 3 1 3 1", 10}, {"x 4 6 4 5 4", 1}, {"0 2 0 1 0 0", 4}};
  std::vector<std::shared_ptr<GChChord>> chords;
  for (const auto& [frets, root] : grips) {
    auto basic = GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, frets);
    basic->setRootNote(static_cast<std::int8_t>(root));
    chords.push_back(GChChord::initWithChordRange(basic, 0));
  }
  return chords;
}

// One grid name, as a list shows it.
void BM_GChGridName(benchmark::State& state) {
  const auto chords = Grips();
  std::size_t i = 0;
  for (auto _ : state) {
    // i runs on and the remainder picks the grip, so the eight grips take turns: i = 8 names the
    // first one again.
    auto name = chords[i++ % chords.size()]->chordName(0);
    benchmark::DoNotOptimize(name);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GChGridName);

// One proposed root, as an editor asks for it after each change of a grid.
void BM_GChProposedRoot(benchmark::State& state) {
  const auto chords = Grips();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GChProposedRootNoteFromChord(chords[i++ % chords.size()].get(), 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GChProposedRoot);

}  // namespace
