// Runs the built `tessaloom` program's parse-scale, parse-keysig and function
// commands.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// Runs three commands that read text: parse-scale for scale names, parse-keysig for key signatures
// and function for a chord's role in a key. Their long lines are compared with text assembled
// here, where ScaleJson builds the last column; the --json forms are compared with what the scale
// and keysig commands print for the same values. Unreadable names are answered with undef fields
// and status 0, while wrong arguments give status 2 and no output.
const std::string kFlat = "\xE2\x99\xAD";
const std::string kSharp = "\xE2\x99\xAF";

// The root is written as a note in octave -2. C-2 is note number 0, so the note number equals the
// key number and one argument serves for both.
std::string ScaleJson(const std::string& root, int keyNr, const std::string& enh, const std::string& type) {
  return "{\"root\":{\"name\":\"" + root + "-2\",\"nr\":" + std::to_string(keyNr) + ",\"enh\":\"" + enh +
         "\"},\"type\":\"" + type + "\"}";
}
// The answer when there is no scale at all. An unknown root with a readable or assumed type keeps
// its type instead, as "maj" for xyz.
const std::string kUndefScale = R"({"root":{"name":"Undefined","nr":-1,"enh":"undef"},"type":"Undef"})";

TEST(ParseScaleCliTest, ScaleNamesAndCombinedTexts) {
  const RunResult r = RunTessaloom("parse-scale 'D dorian' 'Bb hm5' 'C7; G mixolydian' 'Am7' xyz");
  EXPECT_EQ(r.status, 0);
  // The mask and the Semitones list hold the same set, with bit 0 first in the list: D Dorian
  // 0x6AD has bits 0, 2, 3, 5, 7, 9 and 10. Text before ";" is read as a chord and adds a column
  // of its own, and the scale follows after it. A name without a scale word that is known becomes
  // major.
  EXPECT_EQ(r.out,
            "D Dorian\troot 2 neutral\tmask 0x6AD 0,2,3,5,7,9,10\t"
            R"({"CKeyEnh":{"KeyNr":" 2","Enh":"neutral"},"Semitones":"[1,0,1,1,0,1,0,1,0,1,1,0]"})"
            "\t" + ScaleJson("D", 2, "neutral", "dori") + "\n" +
            "B" + kFlat + " HM5\troot 10 flat\tmask 0x5B3 0,1,4,5,7,8,10\t" +
            R"({"CKeyEnh":{"KeyNr":"10","Enh":"flat"},"Semitones":"[1,1,0,0,1,1,0,1,1,0,1,0]"})"
            "\t" + ScaleJson("B" + kFlat, 10, "flat", "klez") + "\n" +
            "C7; G Mixolydian\tchord "
            R"({"RootKeyEnh":{"KeyNr":" 0","Enh":"neutral"}, )"
            R"("BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":1169})"
            "\troot 7 neutral\tmask 0x6B5 0,2,4,5,7,9,10\t"
            R"({"CKeyEnh":{"KeyNr":" 7","Enh":"neutral"},"Semitones":"[1,0,1,0,1,1,0,1,0,1,1,0]"})"
            "\t" + ScaleJson("G", 7, "neutral", "mixo") + "\n" +
            // Without ";" a chord symbol is read as a scale name: "m7" is no
            // scale word.
            "A Major\troot 9 neutral\tmask 0xAB5 0,2,4,5,7,9,11\t"
            R"({"CKeyEnh":{"KeyNr":" 9","Enh":"neutral"},"Semitones":"[1,0,1,0,1,1,0,1,0,1,0,1]"})"
            "\t" + ScaleJson("A", 9, "neutral", "maj") + "\n" +
            "Undef Major\troot 15 undef\tmask 0xAB5 0,2,4,5,7,9,11\t"
            R"({"CKeyEnh":{"KeyNr":"15","Enh":"undef"},"Semitones":"[1,0,1,0,1,1,0,1,0,1,0,1]"})"
            "\t" + R"({"root":{"name":"Undefined","nr":-1,"enh":"undef"},"type":"maj"})" + "\n");
}

TEST(ParseScaleCliTest, JsonAsTheScaleCommandPrintsIt) {
  const RunResult parsed = RunTessaloom("parse-scale --json 'D dorian' 'F# harmonic minor' 'C7;'");
  const RunResult dorian = RunTessaloom("scale --json D dori");
  const RunResult harmonic = RunTessaloom("scale --json F# min_harm");
  EXPECT_EQ(parsed.status, 0);
  // Nothing follows the ";" in "C7;", so there is no scale to print and the undefined one appears.
  // The other two must equal what the scale command prints for the short type names.
  EXPECT_EQ(parsed.out, dorian.out + harmonic.out + kUndefScale + "\n");
  // "--" ends the options.
  const RunResult dashed = RunTessaloom("parse-scale --json -- --json");
  // After "--" the word --json is read as a scale name, with an unknown root and major assumed.
  EXPECT_EQ(dashed.status, 0);
  EXPECT_EQ(dashed.out, R"({"root":{"name":"Undefined","nr":-1,"enh":"undef"},"type":"maj"})" "\n");
}

TEST(ParseScaleCliTest, KeySignatureNames) {
  const RunResult r = RunTessaloom("parse-keysig Eb 'c minor' 'F#m' 'G# major' EbM minor");
  EXPECT_EQ(r.status, 0);
  // Signs are negative for flats: E flat major and C minor both have -3. In the rows with a valid
  // code it is the signs plus 7 for major and plus 23 for minor: -3 + 7 = 4, -3 + 23 = 20 and 3 +
  // 23 = 26. A name without a kind is major. "minor" alone keeps its kind but has no root, so its
  // scale is undefined.
  EXPECT_EQ(r.out,
            "E" + kFlat + " Major\troot 3 flat\tkind Major\tsigns -3\tcode 4\t" +
            R"({"CKeyEnh":{"KeyNr":" 3","Enh":"flat"},"Type":"major"})" "\t" +
            ScaleJson("E" + kFlat, 3, "flat", "maj") +
            "\n" + "C Minor\troot 0 neutral\tkind Minor\tsigns -3\tcode 20\t" +
            R"({"CKeyEnh":{"KeyNr":" 0","Enh":"neutral"},"Type":"minor"})" "\t" + ScaleJson("C", 0, "neutral", "min") +
            "\n" + "F" + kSharp + " Minor\troot 6 sharp\tkind Minor\tsigns 3\tcode 26\t" +
            R"({"CKeyEnh":{"KeyNr":" 6","Enh":"sharp"},"Type":"minor"})" "\t" +
            ScaleJson("F" + kSharp, 6, "sharp", "min") + "\n" +
            // Eight sharps have no code.
            "G" + kSharp + " Major\troot 8 sharp\tkind Major\tsigns 8\tcode 15\t" +
            R"({"CKeyEnh":{"KeyNr":" 8","Enh":"sharp"},"Type":"major"})" "\t" +
            ScaleJson("G" + kSharp, 8, "sharp", "maj") + "\n" +
            "E" + kFlat + " Major\troot 3 flat\tkind Major\tsigns -3\tcode 4\t" +
            R"({"CKeyEnh":{"KeyNr":" 3","Enh":"flat"},"Type":"major"})" "\t" +
            ScaleJson("E" + kFlat, 3, "flat", "maj") +
            "\n" + "Undef\troot 15 undef\tkind Minor\tsigns 0\tcode 15\t" +
            R"({"CKeyEnh":{"KeyNr":"15","Enh":"undef"},"Type":"minor"})" "\t" + kUndefScale + "\n");
  const RunResult parsed = RunTessaloom("parse-keysig --json Eb 'A minor'");
  // The keysig command takes the number of signs instead of a name: E flat major has three flats,
  // A minor has none.
  EXPECT_EQ(parsed.out, RunTessaloom("keysig --json -3 major").out + RunTessaloom("keysig --json 0 minor").out);
}

TEST(ParseScaleCliTest, FunctionInAKey) {
  struct Case {
    const char* arguments;
    const char* expected;
  };
  // The key may be written as "C minor" or "Am". G7 counts as in key in C minor although its B is
  // not in the natural minor scale. B minor has an F sharp, which C major lacks, so it is out of
  // key with code -1; that is an answer, not an error, and the status stays 0.
  const Case cases[] = {
      {"function Dm7 C", "in-key true\ncloseness 2\ncode 3\nletters Sp\nroman IIm\n"},
      {"function G7 'C minor'", "in-key true\ncloseness 1\ncode 9\nletters D\nroman V\n"},
      {"function F Am", "in-key true\ncloseness 2\ncode 11\nletters sP = G\nroman VI\n"},
      {"function Bm C", "in-key false\ncloseness -1\ncode -1\nletters undef\nroman undef\n"},
      // A symbol without root is the empty chord.
      {"function xyz C", "in-key true\ncloseness 0\ncode -1\nletters undef\nroman undef\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = RunTessaloom(c.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
  }
}

TEST(ParseScaleCliTest, UsageErrors) {
  // The function command takes exactly two arguments, a chord and a key. For the other two, "--"
  // with nothing behind it is as bad as no text.
  for (const char* arguments : {"parse-scale", "parse-scale --json", "parse-scale -x D", "parse-keysig",
                                "parse-keysig --xml C", "parse-keysig --", "function", "function C",
                                "function C D E"}) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
