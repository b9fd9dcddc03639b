#include "tessaloom/theory/intvl_set.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <set>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

// A value of a terminated list that ends the list: anything outside 0..127,
// negative values included (they are 128 or more as unsigned).
bool EndsIntvlList(int value) { return static_cast<unsigned>(value) >= 128u; }

// Whether list[i] already stands earlier in the list. Argument lists are
// short; counting their distinct values this way keeps the exact tests, which
// chord root detection runs per rule and candidate, free of allocation.
bool ListedBefore(const int* list, std::size_t i) { return std::find(list, list + i, list[i]) != list + i; }

// Floored remainder into 0..modulus-1, for a positive modulus.
long long FloorMod(long long value, long long modulus) {
  const long long r = value % modulus;
  return r < 0 ? r + modulus : r;
}

}  // namespace

CIntvlSet::CIntvlSet(std::initializer_list<int> intvls) : CMySet<int>(intvls) {
  SetWrapIntvl(kDefaultWrapIntvl);
}

void CIntvlSet::InsertTerminatedList(const int* list, std::size_t count) {
  for (std::size_t i = 0; i < count && size() < kMaxListIntvls; ++i) {
    if (EndsIntvlList(list[i])) break;
    insert(list[i]);
  }
}

void CIntvlSet::SetWrapIntvl(int wrap) {
  mWrapIntvl = wrap;
  if (wrap == 0) return;
  // Collect first: the remainders must come from the intervals held before
  // the call. 64-bit arithmetic keeps INT_MIN % -1 defined.
  std::set<int> remainders;
  for (int v : *this) remainders.insert(static_cast<int>(static_cast<long long>(v) % wrap));
  insert(remainders.begin(), remainders.end());
}

bool CIntvlSet::HasIntvl(int i) const {
  if (i == kUndefIntvl || empty()) return false;
  return contains(i);
}

// Whether the set holds r, r + 12, r + 24, ... below the wrap interval. Walks
// the stored intervals from r upward instead of counting octaves, so a large
// wrap interval costs nothing.
static bool HoldsInOctavesFrom(const CIntvlSet& set, long long r) {
  if (r >= set.mWrapIntvl || set.empty()) return false;
  for (auto it = set.lower_bound(static_cast<int>(r)); it != set.end() && *it < set.mWrapIntvl; ++it) {
    if ((static_cast<long long>(*it) - r) % 12 == 0) return true;
  }
  return false;
}

bool CIntvlSet::HasIntvlInAnyOctave(int i) const {
  if (i == kUndefIntvl) return false;
  return HoldsInOctavesFrom(*this, i % 12);
}

bool CIntvlSet::HasIntvlsInList(const int* list, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (EndsIntvlList(list[i])) break;
    if (!HasIntvl(list[i])) return false;
  }
  return true;
}

bool CIntvlSet::HasExactTheseIntvlsInList(const int* list, std::size_t count) const {
  std::size_t listed = 0;
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < count && list[i] >= 0; ++i) {
    if (empty() || !contains(list[i])) return false;
    ++listed;
    if (!ListedBefore(list, i)) ++distinct;
  }
  // Every listed value is held, so as many distinct values as intervals means
  // equal contents; a value listed twice makes `listed` exceed `distinct`.
  return size() == listed && listed == distinct;
}

bool CIntvlSet::HasExactlyTheseIntvlsInAnyOctaveInList(const int* list, std::size_t count) const {
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < count && list[i] >= 0; ++i) {
    if (!HoldsInOctavesFrom(*this, list[i] % 12)) return false;
    if (!ListedBefore(list, i)) ++distinct;
  }
  return distinct == size();
}

bool CIntvlSet::HasOtherStackedThirdsOptionThan(int option) const {
  for (int v : *this) {
    const long long pitchClass = FloorMod(v, 12);
    const bool inTriad = pitchClass == 0 || pitchClass == 3 || pitchClass == 4 || pitchClass == 7;
    if (!inTriad && pitchClass != option) return true;
  }
  return false;
}

int CIntvlSet::Intvl(unsigned long index) const {
  if (index >= size()) return kUndefIntvl;
  return *std::next(begin(), static_cast<std::ptrdiff_t>(index));
}

CIntvlSet CIntvlSet::Inversion(unsigned long n) const {
  if (size() < 2) return *this;
  CIntvlSet result;
  const long long bottom = Intvl(n % size());
  const long long largest = *rbegin();
  long long top = 12;
  if (largest > 12) top = (largest + 11) / 12 * 12;
  for (int v : *this) {
    // Floored so that sets holding negative values still give intervals of 0
    // or more. Only intervals within 12 of INT_MAX can give a value beyond
    // int; such a value is left out rather than wrapped.
    const long long moved = FloorMod(top - bottom + v, top);
    if (moved <= INT_MAX) result.insert(static_cast<int>(moved));
  }
  return result;
}

void CIntvlSet::EraseIntvlInAnyOct(int i) {
  if (empty() || i > mWrapIntvl) return;
  auto it = lower_bound(i);
  while (it != end() && *it <= mWrapIntvl) {
    if ((static_cast<long long>(*it) - i) % 12 == 0) {
      it = erase(it);
    } else {
      ++it;
    }
  }
}

void CIntvlSet::Invert() { *this = Inversion(1); }

bool CIntvlSet::AutoTest() {
  bool ok = true;
  CIntvlSet scratch;
  for (int w = 1; w <= 126; ++w) {
    for (int i = 0; i < w; ++i) {
      scratch.clear();
      scratch.SetWrapIntvl(w);
      scratch.insert(i);
      ok = ok && scratch.HasIntvl(i) && scratch.HasIntvlInAnyOctave(i);
      if (i >= 13) {
        ok = ok && !scratch.HasIntvl(i % 12) && scratch.HasIntvlInAnyOctave(i % 12) &&
             scratch.HasIntvlInAnyOctave(i - 12);
      }
      for (int j = 0; j < w; ++j) {
        ok = ok && scratch.HasIntvl(j) == (j == i);
        ok = ok && scratch.HasIntvlInAnyOctave(j) == (j % 12 == i % 12);
      }
    }
  }
  return ok;
}

void TraceStream(std::ostream& os, const CIntvlSet& set) {
  os << "CIntvlSet: (";
  const char* separator = "";
  for (int v : set) {
    os << separator << platform::IntText(v);
    separator = ", ";
  }
  os << " )";
}

std::ostream& operator<<(std::ostream& os, const CIntvlSet& set) {
  TraceStream(os, set);
  return os;
}

std::string CIntvlSet::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CIntvlSet::TraceBriefString() const { return TraceString(); }

void CIntvlSet::Trace() const { platform::WriteToStdout(TraceString()); }

void CIntvlSet::TraceBrief() const { Trace(); }

const char* CIntvlSet::TraceStr() const { return platform::CopyToTraceBuffer<CIntvlSet>(TraceString()); }

}  // namespace tessaloom
