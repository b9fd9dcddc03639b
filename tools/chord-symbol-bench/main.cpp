// chord-symbol-bench FILE [SECONDS]: times the chord-name parser on a file of
// chord symbols (one per line, a final CR dropped, empty lines skipped) and
// prints nanoseconds per symbol; then the naming of the parsed chords and the
// writing of their JSON. Each figure is the mean over as many rounds through
// the file as fit in SECONDS (default 1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/file_read.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_names.h"
#include "tessaloom/theory/chord_parser.h"

namespace {

using Clock = std::chrono::steady_clock;
using tessaloom::CChordHeavy;
using tessaloom::CChordLite;

// Keeps a value alive so the timed work cannot be optimised away.
template <class T>
void Keep(T const& value) {
  asm volatile("" : : "g"(&value) : "memory");
}

// Mean nanoseconds per item of `round(items)` over rounds filling `seconds`.
template <class Round>
double NanosecondsPerItem(std::size_t items, double seconds, Round&& round) {
  const auto budget = std::chrono::duration<double>(seconds);
  std::size_t rounds = 0;
  const auto start = Clock::now();
  Clock::duration spent{};
  do {
    round();
    ++rounds;
    spent = Clock::now() - start;
  } while (spent < budget);
  return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(rounds * items);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: chord-symbol-bench FILE [SECONDS]\n", stderr);
    return 2;
  }
  const double seconds = argc == 3 ? std::atof(argv[2]) : 1.0;
  if (!(seconds > 0 && seconds < 3600)) {
    std::fputs("chord-symbol-bench: SECONDS must lie between 0 and 3600\n", stderr);
    return 2;
  }
  const auto read = tessaloom::platform::ReadWholeFile(argv[1]);
  if (!read.ok()) {
    std::fprintf(stderr, "chord-symbol-bench: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> symbols;
  std::istringstream in(read.bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) symbols.push_back(line);
  }
  if (symbols.empty()) {
    std::fprintf(stderr, "chord-symbol-bench: no symbols in %s\n", argv[1]);
    return 1;
  }

  std::vector<CChordLite> chords;
  for (const std::string& symbol : symbols) chords.emplace_back(symbol, tessaloom::CurrentChordNamePrefs);
  std::vector<CChordHeavy> heavy;
  for (const CChordLite& chord : chords) heavy.push_back(chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl));

  const double parse = NanosecondsPerItem(symbols.size(), seconds, [&] {
    for (const std::string& symbol : symbols) Keep(CChordLite(symbol, tessaloom::CurrentChordNamePrefs));
  });
  const double name = NanosecondsPerItem(heavy.size(), seconds, [&] {
    for (const CChordHeavy& chord : heavy) Keep(chord.Name(tessaloom::CurrentChordNamePrefs));
  });
  std::ostringstream os;
  const double json = NanosecondsPerItem(chords.size(), seconds, [&] {
    for (const CChordLite& chord : chords) {
      os.str(std::string());
      chord.AppendJSONString(os);
      Keep(os);
    }
  });
  std::printf("%zu symbols\nparse: %.1f ns per symbol\nname: %.1f ns per chord\njson: %.1f ns per chord\n",
              symbols.size(), parse, name, json);
  return 0;
}
