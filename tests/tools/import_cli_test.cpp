// Runs the built `tessaloom import` command: its JSON lines, exit codes and
// usage errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// Gives each test a temporary score file of its own, which Write fills and RunTessaloom passes to
// the import command by its path. SetUp creates the file before the test body and TearDown deletes
// it afterwards, so tests never share one. A test may call Write several times: each call replaces
// the whole content, and the next run sees only the latest text. The expected output is JSON, one
// object per line, ending with a result line both on success and on a failed import.
class ScoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tessaloom-cli-XXXXXX";
    // mkstemp replaces the X characters in place and creates the file, so the name has to be a
    // writable array. The descriptor is not needed, because Write opens the file by name.
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = name;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the program reads it. Binary mode keeps the bytes as given.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string path_;
};

TEST_F(ScoreFile, OneJsonLinePerCallbackThenTheResult) {
  Write(
      "<score-partwise><part-list><score-part id=\"P1\"><part-name>Tr\"p</part-name><score-instrument "
      "id=\"P1-I1\"><instrument-sound>strings.violin</instrument-sound></score-instrument></score-part></part-list>"
      "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>-1</fifths>"
      "<mode>minor</mode></key><time><beats>2</beats><beat-type>4</beat-type></time><clef><sign>F</sign>"
      "<line>4</line></clef><transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose></attributes>"
      "<direction><sound tempo=\"96.5\"/></direction>"
      "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><tie type=\"start\"/>"
      "<voice>1</voice><staff>1</staff></note>"
      "<note><pitch><step>C</step><octave>4</octave></pitch><duration>3</duration><tie type=\"stop\"/>"
      "<voice>1</voice><staff>1</staff></note></measure></part></score-partwise>");
  const RunResult run = RunTessaloom("import " + path_ + " --ticks 480");
  EXPECT_EQ(run.status, 0);
  // The two tied notes come out as one: 1 + 3 = 4 divisions, at 2 divisions per quarter two
  // quarters, so 960 ticks at 480 each. C4 in MusicXML is 60, and the transposition by -2 makes it
  // 58. The key line carries that -2 as well, although the transpose line follows later. The
  // lengths list has both 1/8, the first written note, and 1/2, the joined one.
  EXPECT_EQ(run.out,
            "{\"kind\":\"documentStart\",\"scoreParts\":1}\n"
            "{\"kind\":\"partStart\",\"tick\":0,\"id\":\"P1\",\"name\":\"Tr\\\"p\",\"instruments\":1,\"strings\":true}\n"
            "{\"kind\":\"measureStart\",\"tick\":0}\n"
            "{\"kind\":\"signKey\",\"tick\":0,\"fifths\":-1,\"mode\":1,\"staff\":0,\"chromatic\":-2}\n"
            "{\"kind\":\"signTime\",\"tick\":0,\"beats\":2,\"beatType\":4,\"printObject\":0,\"senzaMisura\":false}\n"
            "{\"kind\":\"clef\",\"tick\":0,\"sign\":1,\"line\":4,\"octaveChange\":0,\"staff\":0}\n"
            "{\"kind\":\"transpose\",\"tick\":0,\"staff\":0,\"diatonic\":-1,\"chromatic\":-2,\"octaveChange\":0,"
            "\"double\":false}\n"
            "{\"kind\":\"direction\",\"tick\":0,\"divisions\":2}\n"
            "{\"kind\":\"tempo\",\"tick\":0,\"tempo\":96.5}\n"
            "{\"kind\":\"note\",\"tick\":0,\"length\":960,\"duration\":4,\"noteNr\":58,\"noteType\":1,\"velocity\":90,"
            "\"staff\":1,\"voice\":1,\"chord\":false,\"grace\":false,\"cue\":false,\"ties\":[1]}\n"
            "{\"kind\":\"measureEnd\",\"tick\":0,\"end\":960,\"number\":\"1\",\"divisions\":2,\"staves\":0}\n"
            "{\"kind\":\"partEnd\",\"tick\":960,\"lowest\":58,\"highest\":58,\"voices\":[1],"
            "\"positions\":[\"0/1\"],\"lengths\":[\"1/8\",\"1/2\"]}\n"
            "{\"kind\":\"documentEnd\"}\n"
            "{\"kind\":\"result\",\"ok\":true}\n");
}

TEST_F(ScoreFile, FailuresAndUsageErrors) {
  Write("<opus/>");
  RunResult r = RunTessaloom("import " + path_);
  EXPECT_EQ(r.status, 1);
  // A well-formed document with another root element fails in the importer's own domain, while the
  // empty file below fails earlier, with an error of the xml domain. Both are reported on the
  // normal output.
  EXPECT_EQ(r.out,
            "{\"kind\":\"result\",\"ok\":false,\"domain\":\"org.tessaloom.MusicXmlImport\",\"code\":259,"
            "\"description\":\"File is not a MusicXML File\"}\n");
  Write("");
  r = RunTessaloom("import " + path_);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "{\"kind\":\"result\",\"ok\":false,\"domain\":\"xml\",\"code\":4,\"description\":\"Document is empty\"}\n");
  // Alerts come as lines of their own, before the import goes on.
  Write("<score-partwise><part><measure><attributes><divisions>-1</divisions></attributes></measure></part>"
        "</score-partwise>");
  r = RunTessaloom("import " + path_);
  // An alert does not make the import fail: the negative divisions are reported and the status is
  // still 0.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("{\"kind\":\"alert\",\"message\":\"MusicXML Parsing Error\",\"info\":\"Parsing error 1, "),
            std::string::npos);
  // Status 2 instead of 1 shows that the arguments are refused before a.xml matters. The value
  // 99999999999 is all digits but does not fit 32 bits.
  for (const char* usage : {"import", "import --ticks 480", "import a.xml b.xml", "import a.xml --ticks",
                            "import a.xml --ticks x", "import a.xml --ticks 99999999999", "import --json a.xml"}) {
    SCOPED_TRACE(usage);
    r = RunTessaloom(usage);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

TEST(ImportCli, CompressedSuiteFile) {
  const std::string file =
      std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora/musicxml-test-suite/xmlFiles/90a-Compressed-MusicXML.mxl";
  // The quotes keep the path one argument even if the fixture folder has spaces in its name.
  const RunResult r = RunTessaloom("import '" + file + "'");
  EXPECT_EQ(r.status, 0);
  // Matches the start of one note line only, enough to show that the score inside the archive was
  // unpacked and read.
  EXPECT_NE(r.out.find("{\"kind\":\"note\",\"tick\":2880,\"length\":960,\"duration\":2,\"noteNr\":61,"), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("{\"kind\":\"documentEnd\"}\n{\"kind\":\"result\",\"ok\":true}\n"));
}

}  // namespace
