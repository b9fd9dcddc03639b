// TMarkovSamplingInformation: the bookkeeping of the constrained sampler's
// search: its depth and position trace, the candidate counts of its draws,
// the time of the last run, and the dead ends it has found (the blocklist).
//
//   TMarkovSamplingInformation info;
//   info.AddToBlocklist(symbols, 4.0, {a, b});
//   info.IsBlocklisted(symbols, 4.0, {c, a, b});   // true: it ends with a, b
//
// A dead end is a position in beats with the context the sequence had there:
// after it no completion exists. A blocked context blocks every context that
// ends with it, and the list keeps the shortest context of each dead end.
// Contexts are handles into the model's symbol list, so the operations take
// that list.
#ifndef TESSALOOM_MARKOV_MARKOV_SAMPLING_INFORMATION_H_
#define TESSALOOM_MARKOV_MARKOV_SAMPLING_INFORMATION_H_

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

struct TMarkovBlocklistEntry {
  double Position = 0.0;
  std::vector<CMarkovObjectHandle> Context;
};

// The order of blocklist entries: the position first (ascending); then the
// contexts from their newest symbol backwards over the shorter one's
// length, equal symbols passed over and the first unequal pair deciding by
// MarkovObjectTotalLess; then the shorter context first.
class TMarkovBlocklistCompare {
 public:
  explicit TMarkovBlocklistCompare(CMarkovObjects const& symbols) : mSymbols(&symbols) {}
  bool operator()(TMarkovBlocklistEntry const& a, TMarkovBlocklistEntry const& b) const;

 private:
  CMarkovObjects const* mSymbols;
};

class TMarkovBlocklist {
 public:
  // The entries in TMarkovBlocklistCompare order.
  std::vector<TMarkovBlocklistEntry> const& Entries() const { return mEntries; }
  std::size_t size() const { return mEntries.size(); }
  bool empty() const { return mEntries.empty(); }
  void clear() { mEntries.clear(); }

  // An entry at `position` whose context `context` ends with.
  bool Blocks(CMarkovObjects const& symbols, double position, std::span<const CMarkovObjectHandle> context) const;
  // Nothing when the context is blocked already; otherwise the entry is
  // inserted and every entry it now blocks is removed.
  void Add(CMarkovObjects const& symbols, double position, std::span<const CMarkovObjectHandle> context);

 private:
  std::vector<TMarkovBlocklistEntry> mEntries;
};

class TMarkovSamplingInformation {
 public:
  // True, and one more hit counted, when a dead end blocks the context.
  bool IsBlocklisted(CMarkovObjects const& symbols, double position, std::span<const CMarkovObjectHandle> context);
  void AddToBlocklist(CMarkovObjects const& symbols, double position, std::span<const CMarkovObjectHandle> context);
  // Empties Depths, Positions and CandidateCounts; with `all` also the
  // blocklist and its hit count.
  void Clear(bool all);
  // The depth trace to standard output: a line per Depths entry with d tabs
  // (d the depth, none below 1), d in three columns, ten blanks and the
  // position of the same index in three significant digits where there is
  // one; then "############". The stream's own format is left as it is.
  void Print() const;
  void Print(std::ostream& os) const;
  void PrintStats() const {}
  void PrintLastItem() const {}

  // Recursion depth trace: one higher on every entry, one lower on every exit.
  std::vector<std::int32_t> Depths;
  // Beat positions reached: on every entry and on some exits.
  std::vector<double> Positions;
  // Per drawn symbol, the number of candidates left to draw from; 0 for a
  // given chord placed by force.
  std::vector<std::uint32_t> CandidateCounts;
  // Duration of the last generator run, set by the driver.
  double ElapsedSeconds = 0.0;
  TMarkovBlocklist Blocklist;
  std::uint32_t BlocklistHits = 0;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_SAMPLING_INFORMATION_H_
