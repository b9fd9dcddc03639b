// Reads arbitrary bytes as a combined "chord; scale" text and checks the
// pair: fields in range, a blank scale part giving no scale, the written text
// reading back for table chords and table scales, and the chord measured
// against the scale and its key signature: the fast fit equal to the one of
// the full forms, the compact membership equal in the compact and the full
// key signature, the full chord's counts, function and names within bounds,
// its JSON valid.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/scale_parser.h"
#include "tests/fuzz/scale_checks.h"

namespace {

using namespace tessaloom;
using fuzz_scale::Check;

void CheckInKey(CChordLite const& chord, CScaleLite const& scale) {
  Check(ScaleLite::ChordIsCompatibleWithScale(chord, scale) ==
        scale_lite_internal::ChordIsCompatibleWithScaleThroughFullForms(chord, scale));
  for (TSignKeyType type : {TSignKeyType::Undef, TSignKeyType::Major, TSignKeyType::Minor}) {
    const CSignKeyLite key(scale.mRootKeyEnh, type);
    const CSignKeyHeavy full(key.mRootKeyEnh,
                             type == TSignKeyType::Minor ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major);
    Check(chord.IsInSignKeyRegardlessOfEnh(key) == chord.IsInSignKeyRegardlessOfEnh(full));

    const CChordHeavy heavy = chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl);
    const int intervals = static_cast<int>(heavy.IntvlSet().size());
    const int in = heavy.CountIntvlsInSignKey(full);
    Check(in >= 0 && in <= intervals && heavy.CountIntvlsNotInSignKey(full) == intervals - in);
    const int notesOut = heavy.CountNotesNotInSignKey(full);
    Check(notesOut >= 0 && notesOut <= static_cast<int>(heavy.Notes().size()));
    const int closeness = heavy.ClosenessToSignKey(full);
    Check(closeness >= -intervals && closeness <= 2 + intervals);
    const int code = heavy.HarmFuncIn(full);
    Check(code >= -1 && code <= 14 && code != 13);
    Check(heavy.XGChordIx() >= 0 && heavy.XGChordIx() <= 34);
    (void)heavy.IsInSignKeyRegardlessOfEnh(full);
    (void)heavy.HarmFuncName(full, CurrentChordNamePrefs);
    (void)heavy.ConstructScaleInSignKey(key);
    (void)heavy.ConstructScaleInHarmCenter(CHarmCenterLite(scale));
    for (int ix = -1; ix <= intervals; ++ix) (void)heavy.IntvlIxToKeyName(ix);
  }
}

void CheckFullChord(CChordLite const& chord) {
  const CChordHeavy heavy = chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl);
  std::ostringstream os;
  heavy.AppendJSONString(os);
  const auto doc = platform::JsonDocument::Parse(os.str());
  Check(doc.IsValid());
  Check(doc.Root()["basic"].IntegerValue() == static_cast<long long>(heavy.BasicChord()));
  (void)heavy.TraceStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto [chord, scale] = ChordAndScaleFromString(text, CurrentChordNamePrefs);
  fuzz_chord::CheckFields(chord);
  Check(fuzz_chord::InRange(scale.mRootKeyEnh) && scale.mSemitones.Word() <= 0xFFF);
  // The chord is the chord of the first part alone.
  Check(chord == CChordLite(text.substr(0, text.find(';')), CurrentChordNamePrefs));
  if (text.find(';') == std::string_view::npos) Check(scale == CScaleLite_Undef);

  for (CChordNamePrefs const* prefs : {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8}) {
    const std::string written = ChordAndScaleToString(chord, scale, *prefs);
    const auto back = ChordAndScaleFromString(written, *prefs);
    if (fuzz_scale::FullNameReadsBack(scale)) Check(back.second == scale);
    if (scale.mRootKeyEnh.mKeyNr == 15) Check(back.second == CScaleLite_Undef);
    if (fuzz_chord::IsTableChord(chord)) {
      Check(back.first.mRootKeyEnh == chord.mRootKeyEnh);
      Check(back.first.mBassKeyEnh.mKeyNr == chord.mBassKeyEnh.mKeyNr);
      Check(back.first.mSemitones == chord.mSemitones);
    }
  }
  CheckInKey(chord, scale);
  CheckFullChord(chord);
  return 0;
}
