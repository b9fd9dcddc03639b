// CHarmAnlsSignKey: a key signature of an analysis result with its harmonic
// centres; CHarmAnlsSignKeys: the list of them, the result's top level.
//
//   CHarmAnlsSignKey signKey;                      // undefined, no centres
//   signKey.IfUndefFillWithHarmAnlsCenter(centre); // C major centre: C major
//   signKeys.MergeAdjacentSameSignKeys();          // equal neighbours joined
#ifndef TESSALOOM_HARMONY_HARM_ANLS_SIGN_KEY_H_
#define TESSALOOM_HARMONY_HARM_ANLS_SIGN_KEY_H_

#include <cfloat>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace tessaloom {

class CHarmAnlsSignKey {
 public:
  CHarmAnlsSignKey() = default;
  CHarmAnlsSignKey(double probability, double position, CSignKeyLite const& signKey, CHarmAnlsCenters centres = {})
      : mProbability(probability), mPosition(position), mSignKey(signKey), mHarmCenters(std::move(centres)) {}

  // Equal position, root key, root spelling and kind, and centre by centre
  // equal centres. The probability is not compared.
  friend bool operator==(CHarmAnlsSignKey const& a, CHarmAnlsSignKey const& b);

  // Root key 15 or kind Undef.
  bool IsUndef() const { return mSignKey.IsUndef(); }
  // Only for an undefined key signature: takes the centre's root, the kind
  // of its mask (0xAB5 major, 0x5AD minor, otherwise undefined) and its
  // position when the key signature has none.
  CHarmAnlsSignKey& IfUndefFillWithHarmAnlsCenter(CHarmAnlsCenter const& centre);

  // {"Probability":"Undef", "Position":  0.00, "SignKey":{...}, <line end>
  // "HarmCenters":<line end><the centre list's text>}
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Never set by the analysis; -DBL_MAX undefined.
  double mProbability = -DBL_MAX;
  // Start in beats; -DBL_MAX undefined.
  double mPosition = -DBL_MAX;
  CSignKeyLite mSignKey;
  CHarmAnlsCenters mHarmCenters;
};

class CHarmAnlsSignKeys : public std::vector<CHarmAnlsSignKey> {
 public:
  using std::vector<CHarmAnlsSignKey>::vector;

  // Joins every run of neighbours with the same root key, spelling and kind
  // into its first key signature, the later centres appended in order.
  void MergeAdjacentSameSignKeys();
  // Appends the second's centres to the first's and erases the second;
  // returns the index the second had. Nothing for indices past the list.
  std::size_t _MergeSignKeysAndEraseSecond(std::size_t first, std::size_t second);
  // CHarmAnlsCenters::MergeAdjacentSameHarmCenters within every key signature.
  void MergeAdjacentSameHarmCenters();

  // "[", a line end, each key signature's text with "," between them and a
  // line end after each, "]" and a line end.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_SIGN_KEY_H_
