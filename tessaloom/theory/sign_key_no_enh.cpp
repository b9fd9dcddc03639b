/*
 * Handles a key signature stored as a bare key number with a major or minor kind. Distances and
 * relative keys come from the number alone, while the name and the scale are obtained by building
 * a full key signature through SignKey() on each call. The kind has no undefined value, so root
 * number 15 has to carry that state, and it is tested before arithmetic that would turn it into a
 * real key.
 */
#include "tessaloom/theory/sign_key_no_enh.h"

#include <optional>
#include <ostream>
#include <string>

#include "tessaloom/platform/json.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace tessaloom {

// The key number is taken as it stands. With no undefined kind to map to, Undef on a defined root
// becomes a defined major.
CSignKeyNoEnh::CSignKeyNoEnh(CSignKeyLite const& signKey)
    : mRootKeyNr(signKey.mRootKeyEnh.mKeyNr), mSignKeyType(FromSignKeyType(signKey.mSignKeyType)) {}

CSignKeyNoEnh::CSignKeyNoEnh(CSignKeyHeavy const& signKey)
    : mRootKeyNr(signKey.RootKeyEnh().mKeyNr), mSignKeyType(signKey.SignKeyType()) {}

// The original spelling cannot be recovered from a key number: G flat major stored as key 6 comes
// back as F# major.
CSignKeyHeavy CSignKeyNoEnh::SignKey() const {
  if (IsUndef()) return CSignKeyHeavy_Undef;
  // The key-number constructor spells the roots as C major spells its keys.
  return CSignKeyHeavy(mRootKeyNr, mSignKeyType);
}

// Returned by value because Scale() gives a reference into the temporary from SignKey(), which is
// gone when this call ends.
CScaleHeavy CSignKeyNoEnh::Scale() const { return SignKey().Scale(); }

int CSignKeyNoEnh::DistToSignKeyRoot(int keyNr) const {
  if (IsUndef()) return -1;
  return KeyNrReducedModulo12(static_cast<long long>(keyNr) - mRootKeyNr);
}

int CSignKeyNoEnh::KeyNrToSignKeyKeyNr(int keyNr) const { return KeyNrRelativeToRootKeyNr(keyNr, mRootKeyNr); }

int CSignKeyNoEnh::SignKeyKeyNrToKeyNr(int keyNr) const { return KeyNrFromRelativeKeyNr(keyNr, mRootKeyNr); }

CSignKeyNoEnh CSignKeyNoEnh::ParallelSignKey() const {
  // An undefined key signature has no relative one; the arithmetic alone
  // would make it C minor.
  if (IsUndef()) return *this;
  // A minor: 9 + 3 = 12 gives key 0, C major; C major: 0 + 9 gives key 9, A minor. The two steps
  // add up to 12, so going there and back restores the root.
  if (mSignKeyType == TSignKeyTypeNoUndef::Minor) {
    return CSignKeyNoEnh(KeyNrFromRelativeKeyNr(3, mRootKeyNr), TSignKeyTypeNoUndef::Major);
  }
  return CSignKeyNoEnh(KeyNrFromRelativeKeyNr(9, mRootKeyNr), TSignKeyTypeNoUndef::Minor);
}

CSignKeyNoEnh CSignKeyNoEnh::IonicSignKey() const {
  return mSignKeyType == TSignKeyTypeNoUndef::Minor ? ParallelSignKey() : *this;
}

std::string CSignKeyNoEnh::Name(CChordNamePrefs const& prefs) const { return SignKey().Name(prefs); }

void CSignKeyNoEnh::AppendJSONString(std::ostream& os) const {
  os << "{\"RootKeyNr\":" << IntToString(mRootKeyNr) << ",\"Type\":\"";
  ToJSONString(os, mSignKeyType);
  os << "\"}";
}

CSignKeyNoEnh CSignKeyNoEnh::FromJSONDict(platform::JsonValue const& dict) {
  const std::optional<std::string> typeText = dict["Type"].StringValue();
  const TSignKeyTypeNoUndef type = typeText && (*typeText == "minor" || *typeText == "min")
                                       ? TSignKeyTypeNoUndef::Minor
                                       : TSignKeyTypeNoUndef::Major;
  const std::optional<long long> keyNr = dict["RootKeyNr"].IntegerValue();
  // 15 must be caught before the reduction, since 15 modulo 12 is 3, a real key. The kind read
  // above is kept even when the key is undefined.
  if (!keyNr || *keyNr == 15) return CSignKeyNoEnh(15, type);
  return CSignKeyNoEnh(KeyNrReducedModulo12(*keyNr), type);
}

void TraceStream(std::ostream& os, CSignKeyNoEnh const& signKey) {
  if (signKey.IsUndef()) {
    os << "CSignKeyNoEnh_Undef";
  } else {
    os << "CSignKeyNoEnh: Name " << signKey.Name(CurrentChordNamePrefs) << ", RootKey "
       << KeyNrAndEnhToName(signKey.mRootKeyNr, TEnh_n, CurrentChordNamePrefs) << ", Type "
       << signKey.mSignKeyType;
  }
  // Ends the line and flushes in both cases, unlike the trace of CSignKeyLite, so callers need no
  // line end of their own.
  os << '\n' << std::flush;
}

std::ostream& operator<<(std::ostream& os, CSignKeyNoEnh const& signKey) {
  TraceStream(os, signKey);
  return os;
}

void CSignKeyNoEnh::Trace() const { platform::WriteToStdout(TraceString()); }

void CSignKeyNoEnh::TraceBrief() const { Trace(); }

const char* CSignKeyNoEnh::TraceStr() const { return platform::CopyToTraceBuffer<CSignKeyNoEnh>(TraceString()); }

std::string CSignKeyNoEnh::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CSignKeyNoEnh::TraceBriefString() const { return TraceString(); }

}  // namespace tessaloom
