/*
 * Groups analysed centres under the sign key they belong to. An entry can take its key from a
 * centre, neighbouring entries with the same key are merged by joining their centre lists, and the
 * result is written as JSON.
 */
#include "tessaloom/harmony/harm_anls_sign_key.h"

#include <iterator>
#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/merge_adjacent.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

namespace {

// Only the key counts, so entries with different positions or probabilities can still merge.
bool SameSignKey(CHarmAnlsSignKey const& a, CHarmAnlsSignKey const& b) { return a.mSignKey == b.mSignKey; }

// Moves the centres over in order. `from` is left with moved-from elements, fit only to be erased,
// and must not be the same entry as `into`. The position and probability of `into` stay as they
// were.
void AppendCentres(CHarmAnlsSignKey& into, CHarmAnlsSignKey& from) {
  into.mHarmCenters.insert(into.mHarmCenters.end(), std::make_move_iterator(from.mHarmCenters.begin()),
                           std::make_move_iterator(from.mHarmCenters.end()));
}

}  // namespace

bool operator==(CHarmAnlsSignKey const& a, CHarmAnlsSignKey const& b) {
  // The probability is not compared.
  return a.mPosition == b.mPosition && a.mSignKey == b.mSignKey && a.mHarmCenters == b.mHarmCenters;
}

CHarmAnlsSignKey& CHarmAnlsSignKey::IfUndefFillWithHarmAnlsCenter(CHarmAnlsCenter const& centre) {
  if (!IsUndef()) return *this;
  mSignKey.mRootKeyEnh = centre.mHarmCenter.mRootKeyEnh;
  mSignKey.mSignKeyType = SignKeyTypeFromSemitones(centre.mHarmCenter.mSemitones);
  // A position already set is kept. The exact comparison relies on the marker being equal to
  // itself, which a NaN would not be.
  if (mPosition == harmony_internal::kUndefDouble) mPosition = centre.mPosition;
  return *this;
}

std::ostream& CHarmAnlsSignKey::AppendJSONString(std::ostream& os) const {
  harmony_internal::AppendJSONOpeningWithProbabilityAndPosition(os, mProbability, mPosition);
  os << ", \"SignKey\":";
  mSignKey.AppendJSONString(os);
  os << ", ";
  harmony_internal::AppendJSONLineEnd(os);
  os << "\"HarmCenters\":";
  harmony_internal::AppendJSONLineEnd(os);
  mHarmCenters.AppendJSONString(os);
  return os << '}';
}

void CHarmAnlsSignKeys::MergeAdjacentSameSignKeys() {
  harmony_internal::MergeAdjacent(*this, SameSignKey, AppendCentres);
}

std::size_t CHarmAnlsSignKeys::_MergeSignKeysAndEraseSecond(std::size_t first, std::size_t second) {
  return harmony_internal::MergeAndEraseSecond(*this, first, second, AppendCentres);
}

// Merging sign keys can bring equal centres together where two lists meet, so this pass belongs
// after that one.
void CHarmAnlsSignKeys::MergeAdjacentSameHarmCenters() {
  for (CHarmAnlsSignKey& signKey : *this) signKey.mHarmCenters.MergeAdjacentSameHarmCenters();
}

std::ostream& CHarmAnlsSignKeys::AppendJSONString(std::ostream& os) const {
  return harmony_internal::AppendJSONList(os, *this);
}

}  // namespace tessaloom
