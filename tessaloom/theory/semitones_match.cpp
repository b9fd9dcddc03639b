/*
 * Tests semitone masks against patterns of twelve rules and turns the patterns into text. The
 * rules live in the inherited vector, which callers can resize, so the methods that index it check
 * its length or refill it first. Matches walks the rules alongside the bits of the mask's word,
 * and a list of patterns asks each in turn until one fits. All trace output takes one path:
 * AppendJSONString, then operator<<, then TraceString, on which the other trace methods rest.
 */
#include "tessaloom/theory/semitones_match.h"

#include <algorithm>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

constexpr std::size_t kSemitoneCount = 12;

// Semitone arguments: 12 is the octave and folds onto 0; above 12 is out of
// range.
bool InSemitoneRange(unsigned long ix) { return ix <= 12; }

// Writes through the unchecked index, so the pattern must already have twelve entries. A 12 lands
// on entry 0, while 13 is skipped and does not fold onto 1.
void SetEntries(CSemitonesMatch& match, std::initializer_list<unsigned long> ixs, TSemiMatch value) {
  for (unsigned long ix : ixs) {
    if (InSemitoneRange(ix)) match[ix % 12] = value;
  }
}

}  // namespace

CSemitonesMatch::CSemitonesMatch(TSemiMatch s0, TSemiMatch s1, TSemiMatch s2, TSemiMatch s3, TSemiMatch s4,
                                 TSemiMatch s5, TSemiMatch s6, TSemiMatch s7, TSemiMatch s8, TSemiMatch s9,
                                 TSemiMatch s10, TSemiMatch s11)
    : std::vector<TSemiMatch>{s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11} {}

CSemitonesMatch::CSemitonesMatch(std::initializer_list<unsigned long> present)
    : std::vector<TSemiMatch>(kSemitoneCount, TSemiMatch_Absent) {
  SetEntries(*this, present, TSemiMatch_Present);
}

CSemitonesMatch::CSemitonesMatch(std::initializer_list<unsigned long> present,
                                 std::initializer_list<unsigned long> any)
    : std::vector<TSemiMatch>(kSemitoneCount, TSemiMatch_Absent) {
  SetEntries(*this, present, TSemiMatch_Present);
  // Runs second so that it overrides: present {0, 4, 7} with any {7, 10} leaves 0 and 4 Present, 7
  // and 10 Any, and the other eight Absent.
  SetEntries(*this, any, TSemiMatch_Any);
}

void CSemitonesMatch::ResetToValue(TSemiMatch value) { assign(kSemitoneCount, value); }

void CSemitonesMatch::Reset() { ResetToValue(TSemiMatch_Any); }

void CSemitonesMatch::SetSemitone(unsigned long ix, TSemiMatch value) {
  // The size test protects the unchecked index below from a pattern that was cleared or shortened
  // through the vector interface.
  if (!InSemitoneRange(ix) || size() < kSemitoneCount) return;
  (*this)[ix % 12] = value;
}

TSemiMatch CSemitonesMatch::Semitone(unsigned long ix) const {
  if (!InSemitoneRange(ix) || size() < kSemitoneCount) return TSemiMatch_Any;
  return (*this)[ix % 12];
}

void CSemitonesMatch::SetFromIntvlSet(const CIntvlSet& intvls) {
  // Brings the pattern back to twelve entries, so the folded index 0..11 below is valid whatever
  // its earlier size, and drops the old rules. An interval of 14 then marks entry 2, and -1 marks
  // entry 11.
  Reset();
  for (int v : intvls) (*this)[CSemitones::SemitoneIxFromIntvl(v)] = TSemiMatch_Present;
}

bool CSemitonesMatch::Matches(const CSemitones& semitones) const {
  // Without this test an empty pattern would break no rule in the loop and so fit every mask.
  if (empty()) return false;
  // The flags of CSemitones::ToVectorBool, read straight from the word: all
  // false when a bit above 11 is set.
  const std::uint64_t word = semitones.Word();
  // A word such as 0x1091 has bit 12 set and is read as holding no semitone: it fails a pattern
  // that needs the root but fits one of twelve Any rules.
  const std::uint64_t flags = (word & ~CSemitones::kProperBits) != 0 ? 0 : word;
  // A shorter pattern tests only the entries it has; entries from 12 on are never looked at.
  const std::size_t n = std::min(size(), kSemitoneCount);
  for (std::size_t k = 0; k < n; ++k) {
    const bool present = ((flags >> k) & 1u) != 0;
    const TSemiMatch rule = (*this)[k];
    // With 0, 4 and 7 Present and the rest Absent, 0x091 passes, 0x081 fails here at k = 4, and
    // 0x491 fails the next test at k = 10.
    if (rule == TSemiMatch_Present && !present) return false;
    if (rule == TSemiMatch_Absent && present) return false;
  }
  return true;
}

std::ostream& CSemitonesMatch::AppendJSONString(std::ostream& os) const {
  os << '[';
  for (std::size_t k = 0; k < size(); ++k) {
    if (k != 0) os << ',';
    switch ((*this)[k]) {
      case TSemiMatch_Absent:
        os << '0';
        break;
      case TSemiMatch_Present:
        os << '1';
        break;
      case TSemiMatch_Any:
        os << 'x';
        break;
      default:
        os << "unknown TSemiMatch: " << platform::IntText((*this)[k]);
        break;
    }
  }
  return os << ']';
}

std::ostream& operator<<(std::ostream& os, const CSemitonesMatch& match) {
  os << "CSemitonesMatch: ";
  return match.AppendJSONString(os);
}

std::string CSemitonesMatch::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}

std::string CSemitonesMatch::TraceBriefString() const { return TraceString(); }

void CSemitonesMatch::Trace() const { platform::WriteToStdout(TraceString()); }

void CSemitonesMatch::TraceBrief() const { Trace(); }

const char* CSemitonesMatch::TraceStr() const {
  // The string is a temporary that ends with this statement, so the returned pointer has to refer
  // to a copy.
  return platform::CopyToTraceBuffer<CSemitonesMatch>(TraceString());
}

bool CSemitonesMatches::Matches(const CSemitones& semitones) const {
  // Stops at the first pattern that fits; an empty list fits nothing.
  return std::any_of(begin(), end(), [&semitones](const CSemitonesMatch& m) { return m.Matches(semitones); });
}

std::ostream& CSemitonesMatches::AppendJSONString(std::ostream& os) const {
  os << '[' << std::endl;
  for (const CSemitonesMatch& match : *this) {
    // Called directly because operator<< would put the class name in front of every pattern.
    match.AppendJSONString(os);
    os << ',' << std::endl;
  }
  return os << ']' << std::endl;
}

std::ostream& operator<<(std::ostream& os, const CSemitonesMatches& matches) {
  os << "CSemitonesMatches: ";
  return matches.AppendJSONString(os);
}

std::string CSemitonesMatches::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}

std::string CSemitonesMatches::TraceBriefString() const { return TraceString(); }

void CSemitonesMatches::Trace() const { platform::WriteToStdout(TraceString()); }

void CSemitonesMatches::TraceBrief() const { Trace(); }

const char* CSemitonesMatches::TraceStr() const {
  return platform::CopyToTraceBuffer<CSemitonesMatches>(TraceString());
}

}  // namespace tessaloom
