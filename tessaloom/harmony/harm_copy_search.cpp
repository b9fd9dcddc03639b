#include "tessaloom/harmony/harm_copy_search.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "tessaloom/harmony/bar_count.h"
#include "tessaloom/harmony/undef_double.h"

namespace tessaloom {

namespace {

// The last chord (length -DBL_MAX) and chords whose length is no finite
// number equal no chord.
bool Matchable(CHarmAnlsChordWithLength const& chord) {
  return std::isfinite(chord.mLength) && chord.mLength != harmony_internal::kUndefDouble;
}

bool SearchEqual(CHarmAnlsChordWithLength const& a, CHarmAnlsChordWithLength const& b) {
  return Matchable(a) && Matchable(b) && static_cast<CHarmAnlsChord const&>(a) == b && a.mLength == b.mLength;
}

// Chord ids: equal ids for chords equal for the search ("full"), and for
// chords equal in the fields that name a sequence, spellings aside ("key").
// A chord that equals none has ids of its own.
struct ChordIds {
  std::vector<int> full;
  std::vector<int> key;
};

ChordIds MakeChordIds(CHarmAnlsChordsWithLength const& chords) {
  using FullKey = std::tuple<int, int, int, int, int, int, std::uint64_t, double>;
  using SequenceKey = std::tuple<int, double, int, std::uint64_t, int, int>;
  std::map<FullKey, int> full_ids;
  std::map<SequenceKey, int> key_ids;
  ChordIds ids;
  ids.full.reserve(chords.size());
  ids.key.reserve(chords.size());
  int next = 0;
  for (CHarmAnlsChordWithLength const& c : chords) {
    if (!Matchable(c)) {
      ids.full.push_back(next);
      ids.key.push_back(next);
      ++next;
      continue;
    }
    const FullKey full{c.mRootKeyEnh.mKeyNr, c.mRootKeyEnh.mEnh, c.mBassKeyEnh.mKeyNr, c.mBassKeyEnh.mEnh,
                       c.mRootDistToHarmCenter, c.mBassDistToHarmCenter, c.mSemitones.Word(), c.mLength};
    const SequenceKey key{c.mRootDistToHarmCenter, c.mLength, c.mBassDistToHarmCenter, c.mSemitones.Word(),
                          c.mRootKeyEnh.mKeyNr, c.mBassKeyEnh.mKeyNr};
    ids.full.push_back(full_ids.try_emplace(full, next).first->second);
    if (ids.full.back() == next) ++next;
    ids.key.push_back(key_ids.try_emplace(key, next).first->second);
    if (ids.key.back() == next) ++next;
  }
  return ids;
}

// The suffixes of a symbol sequence in sorted order with their common
// prefixes: the common prefix of any two positions, and a name for the
// block of positions that share their next q symbols, in constant and
// logarithmic time.
class SuffixIndex {
 public:
  explicit SuffixIndex(std::vector<int> const& symbols) : n_(symbols.size()) {
    BuildSuffixArray(symbols);
    BuildLcp(symbols);
    BuildSparseTable();
  }

  // Common prefix of the suffixes at a and b, a != b.
  std::size_t Lcp(std::size_t a, std::size_t b) const {
    std::size_t ra = rank_[a], rb = rank_[b];
    if (ra > rb) std::swap(ra, rb);
    return MinLcp(ra + 1, rb);
  }

  // The smallest rank whose suffix shares the first q symbols with the
  // suffix at p: one name for every position with those q symbols next.
  std::size_t BlockName(std::size_t p, std::size_t q) const {
    const std::size_t r = rank_[p];
    std::size_t lo = 0, hi = r;  // the answer lies in [lo, hi]
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (MinLcp(mid + 1, r) >= q) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }

 private:
  void BuildSuffixArray(std::vector<int> const& symbols) {
    sa_.resize(n_);
    rank_.resize(n_);
    std::iota(sa_.begin(), sa_.end(), std::size_t{0});
    std::vector<long long> key(n_), next_key(n_);
    for (std::size_t i = 0; i < n_; ++i) key[i] = symbols[i];
    for (std::size_t step = 1;; step *= 2) {
      const auto second = [&](std::size_t i) { return i + step < n_ ? key[i + step] : -1; };
      std::sort(sa_.begin(), sa_.end(), [&](std::size_t a, std::size_t b) {
        return key[a] != key[b] ? key[a] < key[b] : second(a) < second(b);
      });
      long long classes = 0;
      for (std::size_t r = 0; r < n_; ++r) {
        if (r > 0 && (key[sa_[r]] != key[sa_[r - 1]] || second(sa_[r]) != second(sa_[r - 1]))) ++classes;
        next_key[sa_[r]] = classes;
      }
      key.swap(next_key);
      if (static_cast<std::size_t>(classes) + 1 == n_ || step >= n_) break;
    }
    for (std::size_t r = 0; r < n_; ++r) rank_[sa_[r]] = r;
  }

  // lcp_[r]: common prefix of the suffixes at ranks r - 1 and r (Kasai).
  void BuildLcp(std::vector<int> const& symbols) {
    lcp_.assign(n_, 0);
    std::size_t h = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      const std::size_t r = rank_[i];
      if (r == 0) {
        h = 0;
        continue;
      }
      const std::size_t j = sa_[r - 1];
      while (i + h < n_ && j + h < n_ && symbols[i + h] == symbols[j + h]) ++h;
      lcp_[r] = static_cast<std::uint32_t>(h);
      if (h > 0) --h;
    }
  }

  void BuildSparseTable() {
    sparse_.assign(1, lcp_);
    for (std::size_t width = 1; 2 * width <= n_; width *= 2) {
      std::vector<std::uint32_t> const& prev = sparse_.back();
      std::vector<std::uint32_t> level(n_ - 2 * width + 1);
      for (std::size_t i = 0; i < level.size(); ++i) level[i] = std::min(prev[i], prev[i + width]);
      sparse_.push_back(std::move(level));
    }
  }

  // Minimum of lcp_[lo..hi]; the common prefix of nothing is unbounded.
  std::size_t MinLcp(std::size_t lo, std::size_t hi) const {
    if (lo > hi) return std::numeric_limits<std::size_t>::max();
    const std::size_t level = static_cast<std::size_t>(std::bit_width(hi - lo + 1)) - 1;
    return std::min(sparse_[level][lo], sparse_[level][hi + 1 - (std::size_t{1} << level)]);
  }

  std::size_t n_;
  std::vector<std::size_t> sa_;
  std::vector<std::size_t> rank_;
  std::vector<std::uint32_t> lcp_;
  std::vector<std::vector<std::uint32_t>> sparse_;
};

// Whether `start` may join sorted `starts`: not present and not inside the
// range of `length` chords of a smaller start.
bool CollidesSorted(std::vector<std::size_t> const& starts, std::size_t start, std::size_t length) {
  const std::size_t from = start + 1 >= length ? start + 1 - length : 0;
  const auto it = std::lower_bound(starts.begin(), starts.end(), from);
  return it != starts.end() && *it <= start;
}

void InsertSortedIfNoCollision(std::vector<std::size_t>& starts, std::size_t start, std::size_t length) {
  if (CollidesSorted(starts, start, length)) return;
  starts.insert(std::lower_bound(starts.begin(), starts.end(), start), start);
}

// Bars of `beats` (BarCount of 4-beat bars), cut toward zero or rounded
// down. No finite number, or one outside the field, gives 0.
double WholeBars(double beats) { return harmony_internal::BarCount(beats, 4.0); }

std::int32_t OffsetBars(double beats) {
  const double bars = std::trunc(WholeBars(beats));
  if (!std::isfinite(bars) || bars < INT32_MIN || bars > INT32_MAX) return 0;
  return static_cast<std::int32_t>(bars);
}

std::uint64_t LengthBars(double beats) {
  const double bars = std::floor(WholeBars(beats));
  if (!std::isfinite(bars) || bars < 0.0 || bars >= 18446744073709551616.0) return 0;
  return static_cast<std::uint64_t>(bars);
}

// Used flags of one level with range queries (a Fenwick tree of counts).
class UsedFlags {
 public:
  explicit UsedFlags(std::size_t n) : tree_(n + 1, 0) {}
  bool AnyIn(std::size_t from, std::size_t count) const { return Prefix(from + count) != Prefix(from); }
  void Mark(std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
      for (std::size_t k = i + 1; k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
    }
  }

 private:
  std::size_t Prefix(std::size_t end) const {
    std::size_t sum = 0;
    for (std::size_t k = end; k > 0; k -= k & (~k + 1)) sum += tree_[k];
    return sum;
  }
  std::vector<std::size_t> tree_;
};

// The beat position of every chord boundary, by index of the full list:
// bounds[g - base] for chord g, and the end of the last one.
struct Bounds {
  std::vector<double> at;
  std::size_t base = 0;
  double operator()(std::size_t g) const { return at[g - base]; }
};

// The chords first .. first + count - 1 of the full list.
void Fill(THarmSequences const& sequences, Bounds const& bounds, std::size_t first, std::size_t count,
          CHarmCopies& copies) {
  UsedFlags used(count);
  std::vector<std::size_t> fitting;
  for (THarmSequence const& sequence : sequences) {
    const std::size_t length = sequence.second;
    if (length < 2 || length > count / 2) continue;
    const std::vector<std::size_t>& starts = sequence.first;
    fitting.clear();
    const std::size_t last_start = first + count - length;
    for (auto it = std::lower_bound(starts.begin(), starts.end(), first); it != starts.end() && *it <= last_start;
         ++it) {
      if (!used.AnyIn(*it - first, length)) fitting.push_back(*it);
    }
    if (fitting.size() < 2) continue;
    const std::size_t source = fitting.front();
    Fill(sequences, bounds, source, length, copies);
    used.Mark(source - first, length);
    for (std::size_t k = 1; k < fitting.size(); ++k) {
      const std::size_t s = fitting[k];
      // Overlapping starts of one sequence: a start whose chords an earlier
      // copy took is no copy.
      if (used.AnyIn(s - first, length)) continue;
      CHarmCopy copy;
      copy.mTargetPos = bounds(s);
      copy.mSourceOffsetBars = OffsetBars(-(bounds(s) - bounds(source)));
      copy.mLengthBars = LengthBars(bounds(s + length) - bounds(s));
      copies.push_back(copy);
      used.Mark(s - first, length);
    }
  }
}

}  // namespace

void ListAllHarmChordsWithLength(CHarmAnlsChords const& chords, CHarmAnlsChordsWithLength& out) {
  out.clear();
  out.reserve(chords.size());
  for (std::size_t i = 0; i < chords.size(); ++i) {
    out.push_back({CHarmAnlsChord(static_cast<CChordLite const&>(chords[i])), harmony_internal::kUndefDouble});
    if (i > 0) out[i - 1].mLength = chords[i].mPosition - chords[i - 1].mPosition;
  }
}

void FindRecurringChordIndices(std::vector<std::size_t>& indices, CHarmAnlsChordsWithLength const& chords,
                               std::size_t index) {
  indices.clear();
  for (std::size_t j = index + 1; j < chords.size(); ++j) {
    if (SearchEqual(chords[index], chords[j])) indices.push_back(j);
  }
}

void InsertRangeStartIfNoCollision(std::vector<std::size_t>& starts, std::size_t start, std::size_t length) {
  for (std::size_t s : starts) {
    if (s == start || (s < start && s + length > start)) return;
  }
  starts.push_back(start);
}

void GenerateVectorWithRepeatingSequenceIndices(THarmSequences& sequences, CHarmAnlsChordsWithLength const& chords) {
  const std::size_t n = chords.size();
  if (n >= 2) {
    const ChordIds ids = MakeChordIds(chords);
    const SuffixIndex runs(ids.full);
    const SuffixIndex keys(ids.key);
    // The next index with the same chord, for the equal chords after each.
    std::vector<std::size_t> next(n, n);
    {
      std::unordered_map<int, std::size_t> later;
      for (std::size_t i = n; i-- > 0;) {
        if (!Matchable(chords[i])) continue;
        const auto it = later.find(ids.full[i]);
        if (it != later.end()) next[i] = it->second;
        later[ids.full[i]] = i;
      }
    }
    // Sequences by (length, block name); the starts kept sorted, which is
    // the order they are handed on in.
    std::unordered_map<std::uint64_t, std::size_t> entry_of;
    std::vector<THarmSequence> entries;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = next[i]; j < n; j = next[j]) {
        const std::size_t run = std::min(runs.Lcp(i, j), j - i);
        if (run < 2) continue;
        const std::uint64_t name = static_cast<std::uint64_t>(run) * (n + 1) + keys.BlockName(j, run);
        const auto [it, fresh] = entry_of.try_emplace(name, entries.size());
        if (fresh) entries.push_back({{}, run});
        std::vector<std::size_t>& starts = entries[it->second].first;
        InsertSortedIfNoCollision(starts, j, run);
        InsertSortedIfNoCollision(starts, i, run);
      }
    }
    sequences.insert(sequences.end(), std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
  }
  std::sort(sequences.begin(), sequences.end(), [](THarmSequence const& a, THarmSequence const& b) {
    if (a.second != b.second) return a.second > b.second;
    return a.first < b.first;
  });
}

void RecursiveFillWithSequences(CHarmAnlsChordsWithLength const& chords, THarmSequences const& sequences,
                                std::size_t firstIndex, double offsetBeats, CHarmCopies& copies) {
  Bounds bounds;
  bounds.base = firstIndex;
  bounds.at.reserve(chords.size() + 1);
  double position = offsetBeats;
  for (CHarmAnlsChordWithLength const& chord : chords) {
    bounds.at.push_back(position);
    position += chord.mLength;
  }
  bounds.at.push_back(position);
  Fill(sequences, bounds, firstIndex, chords.size(), copies);
}

void FindHarmCopies(CHarmAnlsChords const& chords, CHarmCopies& copies) {
  copies.clear();
  CHarmAnlsChordsWithLength with_length;
  ListAllHarmChordsWithLength(chords, with_length);
  THarmSequences sequences;
  GenerateVectorWithRepeatingSequenceIndices(sequences, with_length);
  Bounds bounds;
  bounds.at.reserve(chords.size() + 1);
  for (CHarmAnlsChordWithPos const& chord : chords) bounds.at.push_back(chord.mPosition);
  // The end of the last chord: never the end of a sequence, which never
  // holds the last chord.
  bounds.at.push_back(chords.empty() ? 0.0 : chords.back().mPosition);
  Fill(sequences, bounds, 0, chords.size(), copies);
  std::stable_sort(copies.begin(), copies.end(), [](CHarmCopy const& a, CHarmCopy const& b) {
    return harmony_internal::PositionLess(a.mTargetPos, b.mTargetPos);
  });
}

}  // namespace tessaloom
