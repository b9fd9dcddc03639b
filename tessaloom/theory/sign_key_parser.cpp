// The key-signature name parser and the text constructors of the compact key
// signature.
#include "tessaloom/theory/sign_key_parser.h"

#include <cstddef>
#include <span>
#include <string>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/text_match.h"

namespace tessaloom {

namespace {

using Helper = SetFromStringHelper;
using Words = std::span<const std::string_view>;

// Tested in this order, each as the beginning of the rest of the text.
constexpr std::string_view kMajorWords[] = {"major", "maj"};
constexpr std::string_view kMinorWords[] = {"minor", "min", "m"};

// The root and the kind, the kind read where the root ends.
void ReadRootAndKind(std::string_view text, CChordNamePrefs const& prefs, CKeyEnh& root, TSignKeyType& kind) {
  int pos = 0;
  root.SetFromString(text, &pos, prefs);
  kind = _SignKeyTypeFromString(text, pos);
}

}  // namespace

TSignKeyType _SignKeyTypeFromString(std::string_view text, int& pos) {
  std::string converted(text);
  ConvertUtf8SharpAndFlatToAscii(converted);
  if (pos < 0 || static_cast<std::size_t>(pos) > converted.size()) return TSignKeyType::Major;
  const std::string lowered = text_match_internal::LowercaseAscii(converted);
  Helper::SkipLeadingBlanks(lowered, pos);
  const auto at = static_cast<std::size_t>(pos);
  if (at == lowered.size()) return TSignKeyType::Major;
  const auto advance = [&](Words words) {
    return Helper::CompareLowercaseStrsAndOnMatchAdvanceStringPos(Helper::TSpaces_AnyTextMayFollow, words, lowered,
                                                                  pos);
  };
  // An upper-case M not followed by "i" is major: its word when it spells
  // one ("Major", "Maj7"), else the letter alone ("EbM", "EbM7").
  if (converted[at] == 'M' && (at + 1 == converted.size() || (converted[at + 1] != 'i' && converted[at + 1] != 'I'))) {
    if (!advance(kMajorWords)) ++pos;
    return TSignKeyType::Major;
  }
  if (advance(kMajorWords)) return TSignKeyType::Major;
  if (advance(kMinorWords)) return TSignKeyType::Minor;
  return TSignKeyType::Major;
}

void SetFromString(std::string_view text, CSignKeyLite& signKey, CChordNamePrefs const& prefs) {
  signKey = CSignKeyLite_Undef;
  ReadRootAndKind(text, prefs, signKey.mRootKeyEnh, signKey.mSignKeyType);
}

void SetFromString(std::string_view text, CSignKeyNoEnh& signKey, CChordNamePrefs const& prefs) {
  CSignKeyLite read;
  SetFromString(text, read, prefs);
  signKey = read.ToSignKeyNoEnh();
}

void SetFromString(std::string_view text, CSignKeyHeavy& signKey, CChordNamePrefs const& prefs) {
  CSignKeyLite read;
  SetFromString(text, read, prefs);
  signKey = read.ToSignKeyHeavy();
}

CSignKeyLite::CSignKeyLite(std::string_view text) { tessaloom::SetFromString(text, *this, CurrentChordNamePrefs); }

CSignKeyLite::CSignKeyLite(char const* text) {
  if (text != nullptr) tessaloom::SetFromString(text, *this, CurrentChordNamePrefs);
}

void CSignKeyHeavy::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  tessaloom::SetFromString(text, *this, prefs);
}

}  // namespace tessaloom
