// Imports of files: compressed scores, the errors of the entry point, hostile
// input in bounded time, the unpacked copy for callers that need a file, and
// validation against local DTDs.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/platform/file_read.h"
#include "tests/musicxml/recording_delegate.h"
#include "tests/support/scratch_files.h"
#include "tests/support/stored_zip.h"

namespace musicxml_test {
namespace {

// Runs the MusicXML importer on real files and checks the outcome, from archive handling to error
// reports. Each test writes its input into a scratch folder, imports it by path, then compares the
// recorded callbacks, the alerts and the error with what is expected. Archives are built in memory
// by a zip writer, so a wrong checksum or a false size can be planted. Two settings reach beyond a
// single parser, the import error domain and TMPDIR, and the tests that change them put the old
// value back at their end.
const std::string kContainer =
    "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"score.xml\"/></rootfiles></container>";

// With one division per quarter and 960 ticks to it, C4 lasts 960 ticks from 0 and D4 lasts 3 *
// 960 = 2880 from 960; the tests compare against these numbers.
std::string SmallScore() { return Partwise(FirstMeasure(Note("C4", 1) + Note("D4", 3))); }

class Folder : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running; with an empty folder name, Write would
  // build paths directly under the root.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  // Replaces a file of the same name. The name may hold a subfolder, but that folder must exist
  // already, because opening a stream creates none.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller can open the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  Imported ImportFile(const std::string& path, MusicXmlParser& parser) {
    Imported out;
    // The presenter refers to this call's result. A parser that is used again must come back
    // through ImportFile, which installs a new presenter, or be given another one first.
    parser.SetAlertPresenter([&out](const MusicXmlAlert& a) { out.alerts.push_back(a); });
    out.ok = parser.parseURL(path, out.recorder, &out.error);
    return out;
  }
  // Takes a new parser for each call, so a DTD already read or a notice already shown cannot
  // affect the next import.
  Imported ImportFile(const std::string& path) {
    MusicXmlParser parser;
    return ImportFile(path, parser);
  }
  test_files::ScratchFolder folder_;
  // Initialised from folder_, so it must stay declared after it: members are set up in order of
  // declaration.
  const std::string dir_ = folder_.path();
};

TEST_F(Folder, CompressedScoresAreUnpackedInMemory) {
  struct Case {
    const char* name;
    std::string zip;
  };
  // Only the first container names its score. In the third, the container is cut short and the
  // entry is called s.xml, so the import succeeds only if the score is found without a path from
  // the container.
  const Case cases[] = {
      {"with container", test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("score.xml", SmallScore()).Bytes()},
      {"without container", test_zip::Writer().Add("only.musicxml", SmallScore()).Bytes()},
      {"ill-formed container",
       test_zip::Writer().Add("META-INF/container.xml", "<container>").Add("s.xml", SmallScore()).Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same song.mxl. The check after the loop depends on that: it
    // expects exactly one entry in the folder.
    const Imported in = ImportFile(Write("song.mxl", c.zip));
    ASSERT_TRUE(in.ok) << in.error.description;
    EXPECT_EQ(in.r().Notes(), (std::vector<Placed>{{0, 960, 60}, {960, 2880, 62}}));
  }
  // Nothing was written beside the archive.
  EXPECT_EQ(std::system(("test $(ls '" + dir_ + "' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(Folder, ErrorsOfTheEntryPoint) {
  // Read at run time rather than written out, since the domain can be changed; "zip", "xml" and
  // "file" are compared as literals.
  const std::string domain = MusicXmlImportErrorDomain();
  test_zip::Entry damaged;
  damaged.name = "score.xml";
  damaged.data = SmallScore();
  damaged.wrong_crc = true;
  test_zip::Entry claims_huge;
  claims_huge.name = "score.xml";
  claims_huge.data = test_zip::DeflatedZeros(1000);
  claims_huge.deflated = true;
  // The header claims 4294967280 bytes while the data unpacks to 1000 zeros, so the claim and the
  // content disagree widely.
  claims_huge.size = 0xFFFFFFF0u;
  std::string deep = "<score-partwise>";
  // The elements are never closed, so this input is ill-formed whatever its depth; the case is
  // about failing in time with 100000 levels open.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string laughs = "<!DOCTYPE score-partwise [<!ENTITY a \"aaaaaaaaaa\">";
  // Each level repeats the one below ten times: a is 10 letters, a1 is 100, and a9 would be 10^10.
  // The first level needs its own branch because the base entity has no number.
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += i == 1 ? "&a;" : "&a" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><score-partwise>&a9;</score-partwise>";
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    std::string domain;
    int code;          // 0: any code of the domain
    std::string text;  // expected description, or empty
  };
  const Case cases[] = {
      {"not an archive", "a.mxl", "<score-partwise/>", domain, 259, "Could not decompress (compressed MusicXML file)"},
      {"empty archive name", "b.mxl", "", domain, 259, "Could not decompress (compressed MusicXML file)"},
      {"no score found", "c.mxl", test_zip::Writer().Add("x.xml", "1").Add("y.xml", "2").Bytes(), domain, 259,
       "Compressed MusicXML file seems to be malformed (could not find \xE2\x80\x98" "full-path\xE2\x80\x99)"},
      {"score entry missing", "d.mxl",
       test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("other.xml", "1").Bytes(), domain, 259,
       "Could not create temporary conversion file"},
      {"damaged entry", "e.mxl", test_zip::Writer().Add(damaged).Bytes(), "zip", 0, ""},
      {"entry larger than the cap", "f.mxl", test_zip::Writer().Add(claims_huge).Bytes(), "zip", 0, ""},
      // Capital letters: not unpacked, so the archive's bytes fail as XML.
      {"capital extension", "g.MXL", test_zip::Writer().Add("score.xml", SmallScore()).Bytes(), "xml", 0, ""},
      {"empty document", "h.xml", "", "xml", 4, "Document is empty"},
      {"truncated", "i.xml", SmallScore().substr(0, 150), "xml", 0, ""},
      {"foreign root", "j.xml", "<opus><title>x</title></opus>", domain, 259, "File is not a MusicXML File"},
      {"external entity", "k.xml",
       "<!DOCTYPE score-partwise [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><score-partwise>&x;</score-partwise>",
       "xml", 104, ""},
      {"entity bomb", "l.xml", laughs, "xml", 104, ""},
      {"deep nesting", "m.xml", deep, "xml", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const Imported in = ImportFile(Write(c.file, c.bytes));
    // Measured after the import returns and including the write of the file, so it reports a slow
    // case but does not interrupt one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(in.error.domain, c.domain);
    if (c.code != 0) {
      EXPECT_EQ(in.error.code, c.code);
    }
    if (!c.text.empty()) {
      EXPECT_EQ(in.error.description, c.text);
    }
    EXPECT_FALSE(in.error.description.empty());
    // No callback comes before the event pass.
    EXPECT_TRUE(in.r().log.empty());
  }
  // Errors in a document say where.
  const Imported mismatched = ImportFile(Write("o.xml", "<score-partwise>\n<part>\n</measure>"));
  // The closing tag that does not match stands on the third line of the text.
  EXPECT_EQ(mismatched.error.line, 3);
  EXPECT_GT(mismatched.error.column, 0);
  const Imported missing = ImportFile(dir_ + "/none.xml");
  EXPECT_EQ(missing.error.domain, "file");
  EXPECT_EQ(missing.error.code, ENOENT);
  // A null error address: false and nothing stored.
  MusicXmlParser parser;
  EXPECT_FALSE(parser.parseURL(dir_ + "/none.xml", nullptr, nullptr));
  // The root name is tested as a prefix only.
  EXPECT_TRUE(ImportFile(Write("n.xml", "<score-partwise-extra/>")).ok);
}

TEST_F(Folder, TheImportErrorDomainIsASetting) {
  const std::string before = MusicXmlImportErrorDomain();
  EXPECT_EQ(before, "org.tessaloom.MusicXmlImport");
  // The domain is set by a free function, not on a parser, so it would carry over into later
  // tests. The checks here are EXPECTs, which go on after a failure and so reach the line that
  // restores it.
  SetMusicXmlImportErrorDomain("com.example.Host");
  const Imported in = ImportFile(Write("x.xml", "<opus/>"));
  EXPECT_EQ(in.error.domain, "com.example.Host");
  SetMusicXmlImportErrorDomain(before);
}

TEST_F(Folder, TheUnpackedCopyGoesIntoANewPrivateFolder) {
  const std::string archive =
      Write("song.mxl", test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("score.xml", SmallScore()).Bytes());
  // A link planted where the fixed temporary name used to be must not be
  // followed: the copy goes into a folder made for the call.
  const char* old_tmpdir = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer from getenv; after this the pointer serves
  // only to tell an unset variable from an empty one.
  const std::string saved = old_tmpdir != nullptr ? old_tmpdir : "";
  ::setenv("TMPDIR", dir_.c_str(), 1);
  const std::string victim = Write("victim.txt", "keep");
  ASSERT_EQ(::symlink(victim.c_str(), (dir_ + "/" + kMusicXmlImportTemporaryFileName).c_str()), 0);

  MusicXmlParser parser;
  std::string path = archive;
  // No value means success. The path is passed by address and rewritten to name the unpacked copy.
  EXPECT_FALSE(parser.wrapCompressedMusicXMLFile(&path).has_value());
  EXPECT_NE(path, archive);
  EXPECT_EQ(path.substr(path.rfind('/') + 1), kMusicXmlImportTemporaryFileName);
  const std::string folder = path.substr(0, path.rfind('/'));
  // rfind with start position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(folder.rfind(dir_ + "/TonvikMusicXMLImport-", 0), 0u) << folder;
  struct stat st {};
  // lstat does not follow links, so a link in place of the folder would show its own mode, not
  // that of its target.
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(platform::ReadWholeFile(path).bytes, SmallScore());
  // Writing through the planted link would have replaced this text.
  EXPECT_EQ(platform::ReadWholeFile(victim).bytes, "keep");
  // The copy imports like the archive.
  auto recorder = std::make_shared<Recorder>();
  EXPECT_TRUE(parser.parseURL(path, recorder, nullptr));
  EXPECT_EQ(recorder->notes.size(), 2u);

  // A missing score entry: the error, and the path already names the copy.
  std::string broken = Write("broken.mxl", test_zip::Writer().Add("META-INF/container.xml", kContainer).Bytes());
  const std::optional<platform::Error> error = parser.wrapCompressedMusicXMLFile(&broken);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->description, "Could not create temporary conversion file");
  EXPECT_EQ(broken.substr(broken.rfind('/') + 1), kMusicXmlImportTemporaryFileName);
  // Other paths are left alone.
  std::string plain = dir_ + "/score.xml";
  // No error is returned although this test never wrote such a file.
  EXPECT_FALSE(parser.wrapCompressedMusicXMLFile(&plain).has_value());
  EXPECT_EQ(plain, dir_ + "/score.xml");
  EXPECT_FALSE(parser.wrapCompressedMusicXMLFile(nullptr).has_value());
  std::string not_zip = Write("x.mxl", "plain");
  EXPECT_EQ(parser.wrapCompressedMusicXMLFile(&not_zip)->description, "Could not decompress (compressed MusicXML file)");
  // An archive that cannot be opened leaves the path as it was, unlike the missing score entry
  // above, where it has already changed.
  EXPECT_EQ(not_zip, dir_ + "/x.mxl");

  if (old_tmpdir != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

const char* const kDoctype =
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">";

// Uses only elements that the small DTD below declares. It allows divisions alone inside
// attributes, so adding a key or a time here would make the valid score invalid.
std::string ScoreWithDoctype(const std::string& note) {
  return std::string("<?xml version=\"1.0\"?>") + kDoctype +
         "<score-partwise><part-list><score-part id=\"P1\"><part-name>M</part-name></score-part></part-list>"
         "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>" +
         note + "</measure></part></score-partwise>";
}

TEST_F(Folder, ValidationAgainstALocalDtd) {
  ::mkdir((dir_ + "/dtds").c_str(), 0700);
  // The main DTD pulls in parts.mod through a parameter entity, so validation works only if this
  // second file is found as well.
  Write("dtds/partwise.dtd",
        "<!ELEMENT score-partwise (part-list, part+)>\n<!ENTITY % parts SYSTEM \"parts.mod\">\n%parts;\n");
  Write("dtds/parts.mod",
        "<!ELEMENT part-list (score-part+)><!ELEMENT score-part (part-name)><!ATTLIST score-part id ID #REQUIRED>"
        "<!ELEMENT part-name (#PCDATA)><!ELEMENT part (measure*)><!ATTLIST part id IDREF #REQUIRED>"
        "<!ELEMENT measure (attributes?, note*)><!ATTLIST measure number CDATA #REQUIRED>"
        "<!ELEMENT attributes (divisions)><!ELEMENT divisions (#PCDATA)><!ELEMENT note (pitch, duration)>"
        "<!ELEMENT pitch (step, octave)><!ELEMENT step (#PCDATA)><!ELEMENT octave (#PCDATA)>"
        "<!ELEMENT duration (#PCDATA)>");
  const std::string valid = Write("valid.xml", ScoreWithDoctype(Note("C4", 4)));
  // The DTD allows a note only pitch and duration, so the added voice breaks it although the XML
  // is well-formed.
  const std::string invalid = Write("invalid.xml", ScoreWithDoctype(Note("C4", 4, "<voice>1</voice>")));

  MusicXmlParser parser;
  parser.SetDtdFolder(dir_ + "/dtds");
  Imported in = ImportFile(valid, parser);
  EXPECT_TRUE(in.ok) << in.error.description;
  EXPECT_EQ(in.r().notes.size(), 1u);
  EXPECT_TRUE(in.alerts.empty());
  in = ImportFile(invalid, parser);
  EXPECT_FALSE(in.ok);
  EXPECT_EQ(in.error.domain, "xml");
  EXPECT_TRUE(in.r().log.empty());
  // The DTD is read once per parser: gone from disk, it still serves.
  std::remove((dir_ + "/dtds/partwise.dtd").c_str());
  EXPECT_TRUE(ImportFile(valid, parser).ok);
  // This failure shows that validation still runs: without any DTD the same score would import, as
  // the next test shows.
  EXPECT_FALSE(ImportFile(invalid, parser).ok);
}

TEST_F(Folder, WithoutALocalDtdOneNoticeAndTheImportGoesOn) {
  const std::string invalid = Write("invalid.xml", ScoreWithDoctype(Note("C4", 4, "<voice>1</voice>")));
  MusicXmlParser parser;
  std::vector<MusicXmlAlert> alerts;
  // The list outlives both imports, so it can show that the second one adds no notice; ImportFile
  // would collect the alerts of each import separately.
  parser.SetAlertPresenter([&](const MusicXmlAlert& a) { alerts.push_back(a); });
  auto recorder = std::make_shared<Recorder>();
  EXPECT_TRUE(parser.parseURL(invalid, recorder, nullptr));
  EXPECT_TRUE(parser.parseURL(invalid, recorder, nullptr));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "MusicXML Validation Skipped");
  EXPECT_NE(alerts[0].informative.find("partwise.dtd"), std::string::npos);
  // One note from each of the two imports, both sent to the same recorder.
  EXPECT_EQ(recorder->notes.size(), 2u);
  // A DTD that the document's system identifier points at outside the DTD
  // folder is never read: the folder serves by file name only.
  ::mkdir((dir_ + "/outside").c_str(), 0700);
  ::mkdir((dir_ + "/dtds").c_str(), 0700);
  // Declares the root as EMPTY while the documents below give it a part-list, so reading this DTD
  // would make them invalid and fail the import.
  Write("outside/partwise.dtd", "<!ELEMENT score-partwise EMPTY>");
  MusicXmlParser other;
  other.SetDtdFolder(dir_ + "/dtds");
  // The same planted file as a relative path, a file URL and an absolute path. The relative form
  // fits because the document is written into dir_, beside the outside folder.
  for (const std::string& id : {std::string("outside/partwise.dtd"), "file://" + dir_ + "/outside/partwise.dtd",
                                dir_ + "/outside/partwise.dtd"}) {
    SCOPED_TRACE(id);
    const std::string doc = Write("pointing.xml", "<!DOCTYPE score-partwise SYSTEM \"" + id +
                                                      "\"><score-partwise><part-list/></score-partwise>");
    EXPECT_TRUE(ImportFile(doc, other).ok);
  }
}

}  // namespace
}  // namespace musicxml_test
