// The chord-symbol document of MusicXML files: what is read from a
// harmony, positions and lengths, key and time signatures, the playing
// order of repeats, endings, segno and coda (the shapes of the suite's
// repeat files among them), walks that would not end, unsafe documents,
// and the file forms a score comes in.
#include "tessaloom/harmony/musicxml_doc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tessaloom/harmony/musicxml_harmony_delegate.h"
#include "tessaloom/platform/utf16.h"
#include "tests/support/scratch_files.h"
#include "tests/support/stored_zip.h"

namespace tessaloom {
namespace {

using test_files::ReadFile;
using test_files::ScratchFile;

const std::string kSuite = std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora/musicxml-test-suite/xmlFiles";

// One measure of a hand-made score with one harmony named by its root
// step text, lasting 4 beats (divisions 1).
struct M {
  explicit M(std::string n) : name(std::move(n)) {}
  M& Forward() { forward = true; return *this; }
  M& Backward() { backward = true; return *this; }
  M& Ending(int number, std::string type = "start") {
    ending = number;
    ending_type = std::move(type);
    return *this;
  }
  M& Words(std::string w) { words = std::move(w); return *this; }
  M& Segno() { segno = true; return *this; }
  M& Coda() { coda = true; return *this; }
  M& NoHarmony() { harmony = false; return *this; }

  std::string name;
  bool forward = false;
  bool backward = false;
  int ending = 0;
  std::string ending_type;
  std::string words;  // a direction's words before the harmony
  bool segno = false;
  bool coda = false;
  bool harmony = true;
};

std::string Score(const std::vector<M>& measures, const std::string& head = "") {
  std::string s = "<?xml version=\"1.0\"?>" + head + "<score-partwise><part id=\"P1\">";
  for (std::size_t k = 0; k < measures.size(); ++k) {
    const M& m = measures[k];
    s += "<measure number=\"" + std::to_string(k + 1) + "\">";
    if (k == 0) s += "<attributes><divisions>1</divisions></attributes>";
    if (m.forward || m.ending != 0) {
      s += "<barline location=\"left\">";
      if (m.ending != 0) s += "<ending number=\"" + std::to_string(m.ending) + "\" type=\"" + m.ending_type + "\"/>";
      if (m.forward) s += "<repeat direction=\"forward\"/>";
      s += "</barline>";
    }
    if (m.segno) s += "<direction><direction-type><segno/></direction-type></direction>";
    if (m.coda) s += "<direction><direction-type><coda/></direction-type></direction>";
    if (!m.words.empty()) s += "<direction><direction-type><words>" + m.words + "</words></direction-type></direction>";
    if (m.harmony) s += "<harmony><root><root-step>" + m.name + "</root-step></root><kind>major</kind></harmony>";
    s += "<note><rest/><duration>4</duration></note>";
    if (m.backward) s += "<barline location=\"right\"><repeat direction=\"backward\"/></barline>";
    s += "</measure>";
  }
  return s + "</part></score-partwise>";
}

struct Loaded {
  TMusicXMLDoc doc;
  bool ok = false;
  platform::Error error;
  std::string order;  // the harmonies' root texts, blank-separated
};

Loaded Load(const std::string& bytes) {
  Loaded l;
  l.ok = l.doc.LoadFromMusicXMLBytes(bytes, &l.error);
  for (const TMusicXMLHarmony& h : l.doc.Harmonies) l.order += (l.order.empty() ? "" : " ") + h.Root.Step;
  return l;
}

// Each harmony starts where the one before ended; positions are finite.
void ExpectContiguous(const TMusicXMLDoc& doc) {
  double end = 0.0;
  for (const TMusicXMLHarmony& h : doc.Harmonies) {
    ASSERT_TRUE(std::isfinite(h.Position));
    EXPECT_EQ(h.Position, end);
    EXPECT_GE(h.Length, 0.0);
    end = h.Position + h.Length;
  }
}

TEST(MusicXmlDocTest, PlayingOrder) {
  struct Case {
    const char* name;
    std::vector<M> measures;
    std::string order;
    std::vector<CHarmCopy> copies;
  } const cases[] = {
      {"repeat", {M("A").Forward(), M("B").Backward(), M("C")}, "A B A B C", {{8, 2, 0, 2, 0}}},
      {"3x", {M("A").Forward(), M("B").Backward().Words("3x"), M("C")}, "A B A B A B C", {{8, 2, 0, 2, 0}, {16, 2, 0, 2, 0}}},
      {"x3 is 0", {M("A").Forward(), M("B").Backward().Words("x3"), M("C")}, "A B C", {}},
      // No forward repeat before it: from the first measure.
      {"backward alone", {M("A"), M("B").Backward(), M("C")}, "A B A B C", {{8, 2, 0, 2, 0}}},
      {"endings", {M("A").Forward(), M("B").Backward().Ending(1), M("C").Ending(2, "discontinue"), M("D")},
       "A B A C D", {{8, 2, 0, 2, 0}}},
      // Endings named by their start and stop too.
      {"ending start and stop", {M("A").Forward(), M("B").Backward().Ending(1, "stop"), M("C").Ending(2, "start")},
       "A B A C", {{8, 2, 0, 2, 0}}},
      {"D.S. al Coda",
       {M("0"), M("1"), M("2").Segno(), M("3"), M("4"), M("5").Coda(), M("6"), M("7").Words("D.S. al Coda"),
        M("8").Coda(), M("9")},
       "0 1 2 3 4 5 6 7 2 3 4 5 8 9", {{32, 4, 0, 4, 0}}},
      // A D.S. without segno is no jump; one whose coda lies before its
      // segno counts to itself.
      {"D.S. without segno", {M("0"), M("1").Words("D.S. al Coda"), M("2")}, "0 1 2", {}},
      {"coda before segno",
       {M("0").Coda(), M("1").Segno(), M("2").Words("D.S. al Coda"), M("3")},
       "0 1 2 1 2 3", {{12, 2, 0, 2, 0}}},
      {"a measure without harmony", {M("A"), M("B").NoHarmony(), M("C")}, "A C", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = Load(Score(c.measures));
    EXPECT_TRUE(l.ok) << l.error.description;
    EXPECT_EQ(l.order, c.order);
    EXPECT_EQ(std::vector<CHarmCopy>(l.doc.HarmCopies.begin(), l.doc.HarmCopies.end()), c.copies);
    ExpectContiguous(l.doc);
  }
}

// The suite's repeat files with one harmony put into each measure, named
// by the measure's number; their repeat counts ("times") are not read.
TEST(MusicXmlDocTest, RepeatShapesOfTheSuite) {
  struct Case {
    const char* file;
    const char* order;
  } const cases[] = {
      {"45a-SimpleRepeat.xml", "1 1 2"},
      {"45b-RepeatWithAlternatives.xml", "1 2 1 3 4"},
      {"45c-RepeatMultipleTimes.xml", "1 2 3 2 3 4 5 6 7 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text = ReadFile(kSuite + "/" + c.file);
    ASSERT_FALSE(text.empty());
    const std::string marked = std::regex_replace(
        text, std::regex("<measure number=\"([0-9]+)\"([^>]*)>"),
        "<measure number=\"$1\"$2><harmony><root><root-step>$1</root-step></root><kind>major</kind></harmony>");
    const Loaded l = Load(marked);
    EXPECT_TRUE(l.ok) << l.error.description;
    EXPECT_EQ(l.order, c.order);
    ExpectContiguous(l.doc);
  }
}

TEST(MusicXmlDocTest, WalksThatWouldNotEnd) {
  const auto start = std::chrono::steady_clock::now();
  // |: A :| B :|"3x": every backward repeat is taken at most count - 1 times.
  Loaded l = Load(Score({M("A").Forward(), M("B").Backward(), M("C").Backward().Words("3x"), M("D")}));
  EXPECT_TRUE(l.ok);
  EXPECT_EQ(l.order, "A B A B C A B C A B C D");
  // Segno, coda, coda, D.S.: the second D.S. visit has no unused segno.
  l = Load(Score({M("0").Segno(), M("1").Coda(), M("2").Coda(), M("3").Words("D.S. al Coda")}));
  EXPECT_TRUE(l.ok);
  EXPECT_EQ(l.order, "0 1 2 3 0 1 2 3");
  // 3,000 codas and a D.S.
  std::vector<M> codas;
  for (int k = 0; k < 3000; ++k) {
    codas.push_back(M(std::to_string(k)).Coda());
    if (k == 0) codas.back().Segno();
  }
  codas.push_back(M("ds").Words("D.S. al Coda"));
  l = Load(Score(codas));
  EXPECT_TRUE(l.ok);
  EXPECT_LE(l.doc.Harmonies.size(), 2u * codas.size());
  ExpectContiguous(l.doc);
  // "999x": more than 100 times the file's measures; the load fails.
  l = Load(Score({M("A").Forward(), M("B").Backward().Words("999x"), M("C")}));
  EXPECT_FALSE(l.ok);
  EXPECT_EQ(l.error.domain, kMusicXMLDocErrorDomain);
  EXPECT_EQ(l.error.code, kMusicXMLDocErrorWalkLimit);
  EXPECT_LE(l.doc.Harmonies.size(), 300u);
  ExpectContiguous(l.doc);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(MusicXmlDocTest, HarmonyFieldsAndLengths) {
  const std::string score = R"(<?xml version="1.0"?>
<score-partwise><movement-title>Rock &amp; Roll</movement-title><part id="P1">
<measure number="1"><attributes><divisions>2</divisions><key><fifths>-3</fifths><mode>minor</mode></key>
<time><beats>3</beats><beat-type>4</beat-type></time></attributes>
<harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>dominant</kind>
<bass><bass-step>D</bass-step></bass><degree><degree-value>9</degree-value><degree-alter>-1</degree-alter>
<degree-type>add</degree-type></degree></harmony>
<note><duration>1&#48;</duration></note><backup><duration>4</duration></backup><note><duration>4</duration></note>
<harmony><root><root-step>C</root-step></root><kind>none</kind></harmony>
<harmony><root><root-step>D</root-step></root><kind></kind></harmony><note><duration>-3</duration></note>
</measure>
<measure number="2"><harmony><root><root-step>E</root-step></root><kind>none</kind></harmony>
<harmony><root><root-step>F</root-step></root><kind>minor</kind></harmony></measure>
<measure number="3"><attributes><divisions>0</divisions><key><fifths>2</fifths></key></attributes>
<harmony><root><root-step>G</root-step></root><kind>major</kind></harmony><note><duration>8</duration></note>
</measure></part></score-partwise>)";
  const Loaded l = Load(score);
  ASSERT_TRUE(l.ok) << l.error.description;
  EXPECT_EQ(l.doc.Title, "Rock & Roll");
  ASSERT_EQ(l.doc.Harmonies.size(), 6u);
  const TMusicXMLHarmony& bb = l.doc.Harmonies[0];
  EXPECT_EQ(bb.Root, (TMusicXMLPitch{"B", -1}));
  EXPECT_EQ(bb.Bass, (TMusicXMLPitch{"D", 0}));
  EXPECT_EQ(bb.Kind, "dominant");
  ASSERT_EQ(bb.Degrees.size(), 1u);
  EXPECT_EQ(bb.Degrees[0], (TMusicXMLDegree{"9", -1, "add"}));
  EXPECT_EQ(bb.Length, 2.0);  // the last duration after it counts: 4 / 2
  // "none" first in its measure keeps its root, later ones are "N.C.";
  // an empty kind is major; no duration, a negative one and divisions 0
  // give length 0.
  EXPECT_EQ(l.doc.Harmonies[1].Root.Step, "N.C.");
  EXPECT_EQ(l.doc.Harmonies[2].Kind, "major");
  EXPECT_EQ(l.doc.Harmonies[2].Length, 0.0);
  EXPECT_EQ(l.doc.Harmonies[3].Root.Step, "E");
  EXPECT_EQ(l.doc.Harmonies[4].Length, 0.0);
  EXPECT_EQ(l.doc.Harmonies[5].Length, 0.0);
  ExpectContiguous(l.doc);
  // One key declared (the key without mode declares none): at the
  // undefined position, holding everything.
  ASSERT_EQ(l.doc.HarmSignKeys.size(), 1u);
  EXPECT_EQ(l.doc.HarmSignKeys[0].mPosition, -DBL_MAX);
  EXPECT_EQ(l.doc.HarmSignKeys[0].mSignKey, CSignKeyLite(CKeyEnh_C, TSignKeyType::Minor));
  EXPECT_EQ(l.doc.TimeSignatures, (std::vector<TMusicXMLTimeSignature>{{0.0, 3, 4}}));

  // The analysed chords leave out "N.C." and "none".
  const TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(l.doc);
  ASSERT_EQ(chords.mChords.size(), 4u);
  EXPECT_EQ(chords.mChords[0].mRootKeyEnh, CKeyEnh_Bb);
  EXPECT_EQ(chords.mChords[0].mBassKeyEnh, CKeyEnh_D);
  EXPECT_EQ(chords.mChords[0].mSemitones.Word(), 0x493u);  // 0 1 4 7 10
  EXPECT_EQ(chords.mLengths, (std::vector<double>{2.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(chords.mEnd, 2.0);
}

TEST(MusicXmlDocTest, KeyChangesSectionsPartsAndSequences) {
  const std::string score = R"(<?xml version="1.0"?>
<score-partwise><part id="P1">
<measure number="1"><attributes><divisions>1</divisions><key><fifths>0</fifths><mode>major</mode></key></attributes>
<direction><direction-type><rehearsal>A</rehearsal></direction-type></direction>
<direction><direction-type><words>/</words></direction-type></direction>
<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony><note><duration>4</duration></note></measure>
<measure number="2"><attributes><key><fifths>1</fifths><mode>major</mode></key><time><beats>2</beats><beat-type>2</beat-type></time></attributes>
<harmony><root><root-step>G</root-step></root><kind>major</kind></harmony><note><duration>4</duration></note>
<direction><direction-type><words>/</words></direction-type></direction></measure></part>
<part id="P2"><measure number="1"><direction><direction-type><rehearsal>B</rehearsal></direction-type></direction>
<harmony><root><root-step>A</root-step></root><kind>minor</kind></harmony><note><duration>2</duration></note><note><duration>2</duration></note></measure></part>
</score-partwise>)";
  const Loaded l = Load(score);
  ASSERT_TRUE(l.ok) << l.error.description;
  EXPECT_EQ(l.order, "C G A");  // the parts one after another
  EXPECT_EQ(l.doc.Harmonies[2].Position, 8.0);
  EXPECT_EQ(l.doc.Harmonies[2].Length, 2.0);
  // Declared keys first, then the changes in playing order.
  ASSERT_EQ(l.doc.HarmSignKeys.size(), 4u);
  EXPECT_EQ(l.doc.HarmSignKeys[2].mPosition, 0.0);
  EXPECT_EQ(l.doc.HarmSignKeys[2].mSignKey, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major));
  EXPECT_EQ(l.doc.HarmSignKeys[3].mPosition, 4.0);
  EXPECT_EQ(l.doc.HarmSignKeys[3].mSignKey, CSignKeyLite(CKeyEnh_G, TSignKeyType::Major));
  EXPECT_EQ(l.doc.TimeSignatures, (std::vector<TMusicXMLTimeSignature>{{4.0, 2, 2}}));
  EXPECT_EQ(l.doc.HarmSections, (std::vector<CHarmSection>{{0.0, false, true, true}, {8.0, false, true, false}}));
  EXPECT_EQ(l.doc.ChordSequences, std::vector<std::uint64_t>{0});  // words after a harmony are not read
}

TEST(MusicXmlDocTest, UnsafeDocuments) {
  const std::string body = "<score-partwise><part id=\"P1\"><measure number=\"1\"><harmony><root><root-step>C"
                           "</root-step></root><kind>major</kind></harmony></measure></part></score-partwise>";
  // External entity and entity expansion: the load fails, nothing is read.
  for (const std::string& head :
       {std::string("<!DOCTYPE score-partwise [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"),
        std::string("<!DOCTYPE score-partwise [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>")}) {
    const Loaded l = Load("<?xml version=\"1.0\"?>" + head + body);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error.domain, "xml");
    EXPECT_TRUE(l.doc.Harmonies.empty());
  }
  // A document type in a local file is never read: its default attribute
  // would make the repeat backward.
  const ScratchFile dtd("<!ATTLIST repeat direction CDATA \"backward\">", ".dtd");
  std::string with_repeat = Score({M("A"), M("B")});
  with_repeat.replace(with_repeat.find("<note>"), 0, "<barline><repeat/></barline>");
  with_repeat.replace(with_repeat.find("<score-partwise>"), 0,
                      "<!DOCTYPE score-partwise SYSTEM \"file://" + dtd.path() + "\">");
  const Loaded l = Load(with_repeat);
  EXPECT_TRUE(l.ok) << l.error.description;
  EXPECT_EQ(l.order, "A B");
}

TEST(MusicXmlDocTest, FileForms) {
  const std::string path = kSuite + "/71a-Chordnames.xml";
  const std::string text = ReadFile(path);
  TMusicXMLDoc plain;
  ASSERT_TRUE(plain.LoadFromMusicXMLFile(path));
  ASSERT_EQ(plain.Harmonies.size(), 8u);
  const auto same = [&plain](const TMusicXMLDoc& doc) {
    ASSERT_EQ(doc.Harmonies.size(), plain.Harmonies.size());
    for (std::size_t i = 0; i < doc.Harmonies.size(); ++i) {
      EXPECT_TRUE(doc.Harmonies[i].CompareAllMembers(plain.Harmonies[i], TMusicXMLHarmony::TComparePos_Yes));
    }
  };

  // UTF-16 with its byte order mark, and UTF-8 with one.
  const std::string utf16_text = std::regex_replace(text, std::regex("encoding=\"UTF-8\""), "encoding=\"UTF-16\"");
  const std::optional<std::string> utf16 = platform::EncodeUtf16Le(utf16_text, true);
  ASSERT_TRUE(utf16);
  TMusicXMLDoc doc;
  EXPECT_TRUE(doc.LoadFromMusicXMLBytes(*utf16));
  same(doc);
  EXPECT_TRUE(doc.LoadFromMusicXMLBytes("\xEF\xBB\xBF" + text));
  same(doc);

  // Compressed, with and without container.
  const std::string container =
      "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"score/71a.xml\"/></rootfiles></container>";
  const ScratchFile with_container(
      test_zip::Writer().Add("META-INF/container.xml", container).Add("score/71a.xml", text).Bytes(), ".mxl");
  EXPECT_TRUE(doc.LoadFromMusicXMLFile(with_container.path()));
  same(doc);
  const ScratchFile without_container(test_zip::Writer().Add("71a.musicxml", text).Bytes(), ".mxl");
  EXPECT_TRUE(doc.LoadFromMusicXMLFile(without_container.path()));
  same(doc);

  // Truncated before its seventh harmony: false, with the six read.
  std::size_t cut = 0;
  for (int k = 0; k < 7; ++k) cut = text.find("<harmony", cut + 1);
  ASSERT_NE(cut, std::string::npos);
  const ScratchFile truncated(text.substr(0, cut), ".xml");
  platform::Error error;
  EXPECT_FALSE(doc.LoadFromMusicXMLFile(truncated.path(), &error));
  EXPECT_EQ(error.domain, "xml");
  ASSERT_EQ(doc.Harmonies.size(), 6u);
  EXPECT_TRUE(doc.Harmonies[5].CompareAllMembers(plain.Harmonies[5], TMusicXMLHarmony::TComparePos_Yes));
  ExpectContiguous(doc);

  // Unreadable: false, an empty document.
  EXPECT_FALSE(doc.LoadFromMusicXMLFile("/nonexistent/71a.xml", &error));
  EXPECT_EQ(error.domain, "file");
  EXPECT_TRUE(doc.Harmonies.empty());
  EXPECT_TRUE(doc.HarmCopies.empty());
  EXPECT_FALSE(doc.LoadFromMusicXMLFile(kSuite, &error));  // a folder
  const ScratchFile empty_archive(test_zip::Writer().Bytes(), ".mxl");
  EXPECT_FALSE(doc.LoadFromMusicXMLFile(empty_archive.path(), &error));
  EXPECT_EQ(error.domain, "zip");
}

}  // namespace
}  // namespace tessaloom
