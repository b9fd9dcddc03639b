/*
 * Keeps the dead ends of a search in one sorted vector and writes the search's trace as text.
 * Lookup and insertion share a single comparison that reads contexts from the newest symbol
 * backwards, which places contexts with a common ending next to each other. Lookup can therefore
 * use binary search, and insertion can drop the entries it makes redundant as one block. Handles
 * mean something only in their own symbol list, so calls on one blocklist need the same list.
 */
#include "tessaloom/markov/markov_sampling_information.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "tessaloom/platform/number_text.h"

namespace tessaloom {

namespace {

// -1, 0 or 1: the entry order of (position a, context a) and (b, b).
int CompareEntries(CMarkovObjects const& symbols, double pa, std::span<const CMarkovObjectHandle> a, double pb,
                   std::span<const CMarkovObjectHandle> b) {
  if (markov_internal::DoubleLess(pa, pb)) return -1;
  if (markov_internal::DoubleLess(pb, pa)) return 1;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 1; k <= n; ++k) {
    const CMarkovObjectHandle x = a[a.size() - k];
    const CMarkovObjectHandle y = b[b.size() - k];
    if (x == y) continue;
    if (symbols.TotalLess(x, y)) return -1;
    // Two different handles of which neither sorts first count as equal, and the comparison moves
    // on to the next older pair.
    if (symbols.TotalLess(y, x)) return 1;
  }
  // One context is a suffix of the other here: {a, b} sorts before {c, a, b}, right where Add
  // looks for entries to remove.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// `context` ends with `suffix`.
bool EndsWith(std::span<const CMarkovObjectHandle> context, std::span<const CMarkovObjectHandle> suffix) {
  return suffix.size() <= context.size() &&
         std::equal(suffix.begin(), suffix.end(), context.end() - static_cast<std::ptrdiff_t>(suffix.size()));
}

}  // namespace

bool TMarkovBlocklistCompare::operator()(TMarkovBlocklistEntry const& a, TMarkovBlocklistEntry const& b) const {
  return CompareEntries(*mSymbols, a.Position, a.Context, b.Position, b.Context) < 0;
}

bool TMarkovBlocklist::Blocks(CMarkovObjects const& symbols, double position,
                              std::span<const CMarkovObjectHandle> context) const {
  // Every suffix of the context, the empty one included, looked up exactly.
  for (std::size_t k = 0; k <= context.size(); ++k) {
    // For {c, a, b} the lookups are the empty context, {b}, {a, b} and {c, a, b}. An entry with an
    // empty context thus blocks everything at its position.
    const auto suffix = context.last(k);
    // The searched value 0 is a dummy; the lambda compares against the captured position and
    // suffix, so no entry has to be built for the search.
    const auto it = std::lower_bound(mEntries.begin(), mEntries.end(), 0, [&](TMarkovBlocklistEntry const& e, int) {
      return CompareEntries(symbols, e.Position, e.Context, position, suffix) < 0;
    });
    // lower_bound yields the first entry not before the key, which may be a different one, hence
    // the second comparison.
    if (it != mEntries.end() && CompareEntries(symbols, it->Position, it->Context, position, suffix) == 0) return true;
  }
  return false;
}

void TMarkovBlocklist::Add(CMarkovObjects const& symbols, double position,
                           std::span<const CMarkovObjectHandle> context) {
  // Asks the list directly and not through IsBlocklisted, so adding doesn't count as a hit. It
  // also keeps duplicates out.
  if (Blocks(symbols, position, context)) return;
  auto it = std::lower_bound(mEntries.begin(), mEntries.end(), 0, [&](TMarkovBlocklistEntry const& e, int) {
    return CompareEntries(symbols, e.Position, e.Context, position, context) < 0;
  });
  // The entries whose contexts end with the new one follow it in the order.
  auto last = it;
  while (last != mEntries.end() && markov_internal::DoubleEqual(last->Position, position) &&
         EndsWith(last->Context, context)) {
    ++last;
  }
  // erase returns the place after the removed block, which is where the new entry belongs, so the
  // order holds without sorting.
  it = mEntries.erase(it, last);
  mEntries.insert(it, TMarkovBlocklistEntry{position, {context.begin(), context.end()}});
}

bool TMarkovSamplingInformation::IsBlocklisted(CMarkovObjects const& symbols, double position,
                                               std::span<const CMarkovObjectHandle> context) {
  if (!Blocklist.Blocks(symbols, position, context)) return false;
  ++BlocklistHits;
  return true;
}

void TMarkovSamplingInformation::AddToBlocklist(CMarkovObjects const& symbols, double position,
                                                std::span<const CMarkovObjectHandle> context) {
  Blocklist.Add(symbols, position, context);
}

void TMarkovSamplingInformation::Clear(bool all) {
  Depths.clear();
  Positions.clear();
  CandidateCounts.clear();
  // ElapsedSeconds stays as it is in both cases.
  if (all) {
    Blocklist.clear();
    BlocklistHits = 0;
  }
}

void TMarkovSamplingInformation::Print() const { Print(std::cout); }

void TMarkovSamplingInformation::Print(std::ostream& os) const {
  std::string text;
  for (std::size_t i = 0; i < Depths.size(); ++i) {
    const std::int32_t depth = Depths[i];
    // A negative depth converted to size_t would ask for a huge number of tabs.
    if (depth > 0) text.append(static_cast<std::size_t>(depth), '\t');
    text += platform::PaddedIntText(depth, 3);
    text += "          ";
    // Positions may be shorter than Depths; such a line ends after the blanks.
    if (i < Positions.size()) text += platform::GeneralText(Positions[i], 3);
    text += '\n';
  }
  text += "############\n";
  os << text;
}

}  // namespace tessaloom
