/*
 * Checks how CChordHeavy turns text into chords and chords into text: chord symbols read in, JSON
 * and trace lines written out, and intervals named as keys. It also derives scales for a chord
 * from a key signature or a harmonic centre, which bears on the names because a chord's scale
 * decides how its keys are spelled. Chords are built from symbols, masks or bare note numbers and
 * compared with literal texts, note lists or scale types. The tests keep no state between them and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::ChordOfNoteNrs;
using chord_test::Intvls;
using chord_test::Nrs;
using chord_test::Offsets;

std::string Json(CChordHeavy const& chord) {
  std::ostringstream os;
  chord.AppendJSONString(os);
  return os.str();
}

// ------------------------------------------------------------ from text

TEST(ChordText, FromAChordSymbol) {
  // Each text takes two routes, the constructor and SetFromString on an existing chord, and both
  // must agree with the route through CChordLite, even for a text such as "xyz" that is no chord
  // symbol.
  for (const char* symbol : {"Bb7(#9)/D", "F#m7b5", "C", "N.C.", "xyz", ""}) {
    SCOPED_TRACE(symbol);
    const CChordHeavy expected = CChordLite(symbol, CurrentChordNamePrefs).ToChordHeavy(24);
    const CChordHeavy chord(symbol, CurrentChordNamePrefs);
    EXPECT_EQ(chord, expected);
    EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 24);
    CChordHeavy set(12);
    set.SetFromString(symbol, CurrentChordNamePrefs);
    EXPECT_EQ(set, expected);
  }
  // The wrap interval of the chord set stays (the no-chord chords are the
  // library's constants).
  CChordHeavy set(12);
  // With wrap interval 12 the upper notes of C13 lie inside the octave: the ninth 14 becomes 2,
  // the eleventh 17 becomes 5 and the thirteenth 21 becomes 9.
  set.SetFromString("C13", CurrentChordNamePrefs);
  EXPECT_EQ(set.IntvlSet().mWrapIntvl, 12);
  EXPECT_EQ(Intvls(set), (std::vector<int>{0, 2, 4, 5, 7, 9, 10}));
  // The cast gives the null the type of a C string, which picks the text constructor; a null text
  // yields the default chord.
  EXPECT_EQ(CChordHeavy(static_cast<char const*>(nullptr), CurrentChordNamePrefs), CChordHeavy());
  // The slash bass is a note of its own in the lowest octave, C as 0, while the chord stands from
  // D at 62 and keeps its seventh, C at 72.
  EXPECT_EQ(Nrs(CChordHeavy("Dm7/C", CurrentChordNamePrefs)), (std::vector<long>{0, 62, 65, 69, 72}));
}

// ------------------------------------------------------------ JSON

TEST(ChordText, Json) {
  EXPECT_EQ(Json(CChordHeavy_Undef), R"({"root":{"name":"Undefined","nr":-1,"enh":"undef"},"basic":0,"notes":[]})");
  // 0x91 has bits 0, 4 and 7 set, a major triad. The bass E is added as note 4, so E appears
  // twice, at 4 and at 64.
  EXPECT_EQ(Json(CChordHeavy(CKeyEnh_C, CSemitones(0x91), CKeyEnh_E, 24)),
            R"({"root":{"name":"C3","nr":60,"enh":"neutral"},"basic":1,"notes":[)"
            R"({"name":"E-2","nr":4,"enh":"neutral"},{"name":"C3","nr":60,"enh":"neutral"},)"
            R"({"name":"E3","nr":64,"enh":"neutral"},{"name":"G3","nr":67,"enh":"neutral"}]})");
  const std::string cm = Json(CChordHeavy("Cm", CurrentChordNamePrefs));
  const auto doc = platform::JsonDocument::Parse(cm);
  ASSERT_TRUE(doc.IsValid()) << cm;
  // "basic" is 2 for this minor chord, against 1 for the major triad and 0 for the undefined chord
  // above.
  EXPECT_EQ(doc.Root()["basic"].IntegerValue(), 2);
}

// ------------------------------------------------------------ trace

TEST(ChordText, Trace) {
  const CChordHeavy c7("C7", CurrentChordNamePrefs);
  // The literal is split before the 3 because a hex escape takes in the hex digits that follow it:
  // \xAD3 would be read as one escape.
  EXPECT_EQ(c7.TraceString(),
            "CChordHeavy: Name C7, RootNote C3 (Enh neutral), BassNote C3 (Enh neutral), Notes: [4] { "
            "CNote: C3 (NoteNr 60, Enh neutral) CNote: E3 (NoteNr 64, Enh neutral) CNote: G3 (NoteNr 67, Enh "
            "neutral) CNote: B\xE2\x99\xAD" "3 (NoteNr 70, Enh flat) }\n");
  EXPECT_EQ(c7.TraceBriefString(), c7.TraceString());
  std::ostringstream os;
  os << c7;
  EXPECT_EQ(os.str(), c7.TraceString());
  EXPECT_EQ(std::string(c7.TraceStr()), c7.TraceString());
  // Thirteen semitones or more: the name keeps its slash even though the
  // preferences drop it for close chords.
  const CChordHeavy wide(CKeyEnh_C, CSemitones(0x91), CKeyEnh_E, 24);
  // 32 is the length of the expected text, so a change to the name needs a new count here too.
  EXPECT_EQ(wide.TraceString().substr(0, 32), "CChordHeavy: Name C/E, RootNote ");
  // The notes 52, 55 and 60 span only 8 semitones, so the name is plain C although E is the lowest
  // note.
  CChordHeavy close = ChordOfNoteNrs({52, 55, 60});
  close.SetRootNoteWithoutSpecify(CNote(60, TEnh_n));
  EXPECT_EQ(close.TraceString().substr(0, 30), "CChordHeavy: Name C, RootNote ");
  EXPECT_EQ(CChordHeavy_Undef.TraceString(),
            "CChordHeavy: Name No Chord, RootNote Undefined (Enh undef), BassNote Undefined (Enh undef), Notes: "
            "[0] { }\n");
  // The buffer holds at most 1022 characters.
  CChordHeavy many;
  for (int n = 0; n < 128; ++n) many.AddNote(CNote(n, TEnh_n));
  // A note adds more than 30 characters, so 128 of them run far past the limit. TraceString stays
  // whole, and TraceStr gives its first 1022 characters.
  EXPECT_GT(many.TraceString().size(), 1022u);
  EXPECT_EQ(std::string(many.TraceStr()), many.TraceString().substr(0, 1022));
}

// ------------------------------------------------------------ scales in a key

TEST(ChordText, ScalesInAKeyAndInACentre) {
  const CChordHeavy dm("Dm", CurrentChordNamePrefs);
  const CChordHeavy e("E", CurrentChordNamePrefs);
  const CSignKeyHeavy cMajor(CKeyEnh_C, TSignKeyTypeNoUndef::Major);
  EXPECT_EQ(dm.ConstructScaleInSignKey(cMajor).mScaleType, st_dorian);
  // E major in A minor gives E F G# A B C D: the third comes from the chord, not from the key's G.
  EXPECT_EQ(Offsets(e.ConstructScaleInSignKey(CSignKeyLite(CKeyEnh_A, TSignKeyType::Minor))),
            (std::vector<int>{0, 1, 4, 5, 7, 8, 10}));
  // The compact key signature gives its key number and kind only.
  for (CKeyEnh root : {CKeyEnh_Cis, CKeyEnh_Db, CKeyEnh(1, TEnh_Undef)}) {
    const CScaleHeavy scale = e.ConstructScaleInSignKey(CSignKeyLite(root, TSignKeyType::Major));
    EXPECT_EQ(scale, e.ConstructScaleInSignKey(CSignKeyHeavy(CKeyEnh(1, TEnh_Undef), TSignKeyTypeNoUndef::Major)));
  }
  // An undefined kind counts as major, an undefined key as none.
  EXPECT_EQ(dm.ConstructScaleInSignKey(CSignKeyLite(CKeyEnh_C, TSignKeyType::Undef)).mScaleType, st_dorian);
  // Without a key the chord alone decides, so D minor gets the minor scale instead of the dorian
  // it has in C major.
  EXPECT_EQ(dm.ConstructScaleInSignKey(CSignKeyLite_Undef).mScaleType, st_min);

  // 0xAB5 sets bits 0, 2, 4, 5, 7, 9 and 11, the major scale above C.
  const CScaleHeavy inCentre = dm.ConstructScaleInHarmCenter(CHarmCenterLite(CKeyEnh_C, CSemitones(0xAB5)));
  EXPECT_EQ(inCentre.mScaleType, st_dorian);
  EXPECT_EQ(inCentre.mRootNote.KeyNr(), 2);
  // 0x5AD is natural minor on A and holds G, yet the chord's G sharp wins and the result is
  // st_hm5.
  EXPECT_EQ(e.ConstructScaleInHarmCenter(CHarmCenterLite(CKeyEnh_A, CSemitones(0x5AD))).mScaleType, st_hm5);
  EXPECT_EQ(e.ConstructScaleInHarmCenter(CHarmCenterLite_Undef).mScaleType, st_maj);
  EXPECT_TRUE(CChordHeavy().ConstructScaleInHarmCenter(CHarmCenterLite_Undef).mRootNote.IsUndef());
}

TEST(ChordText, KeyNamesOfIntervalsAsTheChordsScaleSpellsThem) {
  // C# E# G#: the chord's own scale spells F as E sharp.
  const CChordHeavy cis = ChordOfNoteNrs({49, 53, 56});
  ASSERT_EQ(Intvls(cis), (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(cis.IntvlIxToKeyName(0), "C\xE2\x99\xAF");
  EXPECT_EQ(cis.IntvlIxToKeyName(1), "E\xE2\x99\xAF");
  // The argument is a position in the ascending interval set, not an interval, so 3 is already
  // past the end of a triad.
  EXPECT_EQ(cis.IntvlIxToKeyName(3), "Undefined");
  EXPECT_EQ(cis.IntvlIxToKeyName(-1), "Undefined");
  EXPECT_EQ(CChordHeavy().IntvlIxToKeyName(0), "Undefined");
  // An interval above the octave names its own pitch class, not the bass:
  // the ninth of C2 E2 G2 D3.
  const CChordHeavy add9 = ChordOfNoteNrs({48, 52, 55, 62});
  ASSERT_EQ(Intvls(add9), (std::vector<int>{0, 4, 7, 14}));
  // The bass 48 is the root and 62 - 48 = 14; folded, 14 is 2 above C, which is D.
  EXPECT_EQ(add9.IntvlIxToKeyName(3), "D");
}

}  // namespace
}  // namespace tessaloom
