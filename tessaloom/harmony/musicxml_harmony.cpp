#include "tessaloom/harmony/musicxml_harmony.h"

#include <algorithm>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {

CKeyEnh TMusicXMLPitch::ToKeyEnh(CChordNamePrefs const& prefs) const {
  CKeyEnh key;
  key.SetFromString(Step, nullptr, prefs);
  if (key.mKeyNr == 15) return CKeyEnh_Undef;
  const int alter = std::clamp(Alter, -2, 2);
  key.mKeyNr = KeyNrReducedModulo12(key.mKeyNr + alter);
  key.mEnh = static_cast<TEnh>(alter + 2);
  // A step that is a letter (as MusicXML writes it) always gives a spelling
  // the key can have; a step with its own accidental ("Bb") would not.
  if (!IsSensefulEnhForKeyNr(key.mKeyNr, key.mEnh)) {
    key.mEnh = MakeSensefulEnhForKeyNr(key.mKeyNr, TEnh_Undef, TMakeSensefulEnh_AssumingCMajor);
  }
  return key;
}

bool TMusicXMLHarmony::CompareAllMembers(TMusicXMLHarmony const& other, TComparePos comparePos) const {
  if (comparePos == TComparePos_Yes && Position != other.Position) return false;
  return Kind == other.Kind && Root == other.Root && Bass == other.Bass && Length == other.Length &&
         ReservedText1 == other.ReservedText1;
}

}  // namespace tessaloom
