// Semitone patterns: for each of the twelve semitones above a root, whether it
// must be present, must be absent or does not matter, matched against a
// semitone mask. CSemitonesMatches is a list of alternative patterns.
//
// Semitone arguments fold 12 (the octave) onto 0 and ignore anything above 12.
#ifndef TESSALOOM_THEORY_SEMITONES_MATCH_H_
#define TESSALOOM_THEORY_SEMITONES_MATCH_H_

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

// The rule for one semitone. Matches treats any other value like Any.
enum TSemiMatch : std::int32_t {
  TSemiMatch_Absent = 0,
  TSemiMatch_Present = 1,
  TSemiMatch_Any = 2,
};

// Entry k is the rule for the semitone k above the root. Every constructor
// and reset gives twelve entries; the vector operations stay open to users.
class CSemitonesMatch : public std::vector<TSemiMatch> {
 public:
  // The twelve rules for semitones 0..11, stored unchanged.
  CSemitonesMatch(TSemiMatch s0, TSemiMatch s1, TSemiMatch s2, TSemiMatch s3, TSemiMatch s4, TSemiMatch s5,
                  TSemiMatch s6, TSemiMatch s7, TSemiMatch s8, TSemiMatch s9, TSemiMatch s10, TSemiMatch s11);

  // An exact pattern: the listed semitones present, all others absent.
  CSemitonesMatch(std::initializer_list<unsigned long> present);

  // The first list present, then the second list free, all others absent; a
  // semitone in both lists ends up free.
  CSemitonesMatch(std::initializer_list<unsigned long> present, std::initializer_list<unsigned long> any);

  // Twelve rules written in braces would otherwise convert to semitone
  // numbers and silently build an exact pattern; write them in parentheses.
  CSemitonesMatch(std::initializer_list<TSemiMatch>) = delete;

  void ResetToValue(TSemiMatch value);
  // Twelve Any rules: fits every mask.
  void Reset();

  // Entry ix mod 12 for ix 0..12; nothing for a larger ix or a pattern of
  // fewer than twelve entries.
  void SetSemitone(unsigned long ix, TSemiMatch value);
  // The rule of entry ix mod 12 for ix 0..12; Any for a larger ix or a
  // pattern of fewer than twelve entries.
  TSemiMatch Semitone(unsigned long ix) const;

  // The set's pitch classes present, everything else free.
  void SetFromIntvlSet(const CIntvlSet& intvls);

  bool Matches(const CSemitones& semitones) const;

  // "[1,x,x,0,...]".
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family: "CSemitonesMatch: " and the JSON text.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

std::ostream& operator<<(std::ostream& os, const CSemitonesMatch& match);

// Alternatives: a mask fits when any pattern fits.
class CSemitonesMatches : public std::vector<CSemitonesMatch> {
 public:
  using std::vector<CSemitonesMatch>::vector;

  bool Matches(const CSemitones& semitones) const;

  // "[", line end, then each pattern followed by "," and a line end, then
  // "]" and a line end; every line end flushes.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family: "CSemitonesMatches: " and the JSON text.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

std::ostream& operator<<(std::ostream& os, const CSemitonesMatches& matches);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SEMITONES_MATCH_H_
