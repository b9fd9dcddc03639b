// ZIP archives from memory and the score bytes of plain and compressed files.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tessaloom/platform/score_file.h"
#include "tessaloom/platform/zip_archive.h"
#include "tests/support/stored_zip.h"

namespace tessaloom::platform {
namespace {

// Names two root files. The first one listed counts, whatever the order of the entries in the
// archive.
const std::string kContainer =
    "<?xml version='1.0' encoding='UTF-8'?><container><rootfiles>"
    "<rootfile full-path='score.xml'/><rootfile full-path='other.xml'/></rootfiles></container>";

TEST(ZipArchive, ExactNamesCapsAndDamage) {
  test_zip::Entry bad;
  bad.name = "bad.xml";
  bad.data = "0123456789";
  // The damage lies in the entry, not in the directory, so Open below still succeeds and Read is
  // what reports it.
  bad.wrong_crc = true;
  test_zip::Entry claims;
  claims.name = "claims.xml";
  // Ten zero bytes, deflated, under a claimed size of almost 4 GiB.
  claims.data = test_zip::DeflatedZeros(10);
  claims.deflated = true;
  claims.size = 0xFFFFFFF0u;  // a size it does not hold
  const std::string bytes = test_zip::Writer()
                                .Add("dir/", "")
                                .Add("dir/a.xml", "<a/>")
                                .Add("A.xml", "upper")
                                .Add(bad)
                                .Add(claims)
                                .Bytes();
  Error error;
  std::optional<ZipArchive> zip = ZipArchive::Open(bytes, &error);
  ASSERT_TRUE(zip.has_value()) << error.description;
  EXPECT_EQ(zip->EntryNames(), (std::vector<std::string>{"dir/", "dir/a.xml", "A.xml", "bad.xml", "claims.xml"}));
  EXPECT_EQ(zip->Read("dir/a.xml", 100).bytes, "<a/>");
  // Names match exactly: no case folding, no folder stripping.
  EXPECT_EQ(zip->Read("a.xml", 100).status, ZipReadStatus::kMissing);
  EXPECT_EQ(zip->Read("DIR/a.xml", 100).status, ZipReadStatus::kMissing);
  EXPECT_TRUE(zip->HasEntry("A.xml"));
  EXPECT_FALSE(zip->HasEntry("a.XML"));
  // Caps hold for real and for claimed sizes.
  EXPECT_EQ(zip->Read("A.xml", 4).status, ZipReadStatus::kTooLarge);
  const ZipReadResult claimed = zip->Read("claims.xml", 1u << 20);
  // The exact status is left open: refusing the claimed size and failing on the real data both
  // pass, as long as the error comes from the zip domain.
  EXPECT_NE(claimed.status, ZipReadStatus::kOk);
  EXPECT_EQ(claimed.error.domain, "zip");
  const ZipReadResult damaged = zip->Read("bad.xml", 100);
  EXPECT_EQ(damaged.status, ZipReadStatus::kDamaged);
  EXPECT_EQ(damaged.error.domain, "zip");

  // Nothing at all, a signature with too little behind it, text without a signature, and the first
  // half of a good archive, which lacks the directory that a ZIP file keeps at its end.
  for (const std::string& junk : {std::string(), std::string("PK\x03\x04 short"), std::string(100, 'x'),
                                  bytes.substr(0, bytes.size() / 2)}) {
    Error e;
    EXPECT_FALSE(ZipArchive::Open(junk, &e).has_value());
    EXPECT_EQ(e.domain, "zip");
  }
}

TEST(ZipArchive, AnInflatingBombStopsAtTheCap) {
  // The claimed 100 bytes are below the cap of 1 MiB while the data inflates to 64 MiB, so a check
  // of the claimed size alone would let it through. The limit has to act on the bytes that come
  // out.
  test_zip::Entry bomb;
  bomb.name = "score.xml";
  bomb.data = test_zip::DeflatedZeros(64u << 20);
  bomb.deflated = true;
  bomb.size = 100;  // lies about its size
  const std::string bytes = test_zip::Writer().Add(bomb).Bytes();
  std::optional<ZipArchive> zip = ZipArchive::Open(bytes);
  ASSERT_TRUE(zip.has_value());
  const auto start = std::chrono::steady_clock::now();
  const ZipReadResult r = zip->Read("score.xml", 1u << 20);
  EXPECT_NE(r.status, ZipReadStatus::kOk);
  // A failed read hands out no partial data.
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ScoreFromArchive, ContainerRootFileAndTheFallback) {
  // The entry is the name expected in the result. It is also set when the container names an entry
  // that the archive lacks, and empty when no score could be chosen.
  struct Case {
    const char* name;
    test_zip::Writer zip;
    ScoreFileStatus status;
    std::string entry;
  };
  // A usable container decides, even if its entry is missing. One that is absent, ill-formed or
  // without a path leads to the fallback, which takes the score entry if there is exactly one;
  // META-INF/x.xml does not count as a second. In the entity case the archive has no score.xml, so
  // an expanded entity would show up as a missing root file instead of fallback.xml.
  const Case cases[] = {
      {"container names the score",
       test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("other.xml", "O").Add("score.xml", "S"),
       ScoreFileStatus::kOk, "score.xml"},
      {"container names a missing entry",
       test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("x.xml", "X"),
       ScoreFileStatus::kRootFileMissing, "score.xml"},
      {"no container, one score", test_zip::Writer().Add("a.pdf", "P").Add("only.musicxml", "M"),
       ScoreFileStatus::kOk, "only.musicxml"},
      {"ill-formed container, one score",
       test_zip::Writer().Add("META-INF/container.xml", "<container><rootfiles>").Add("s.xml", "S"),
       ScoreFileStatus::kOk, "s.xml"},
      {"container naming no entry",
       test_zip::Writer().Add("META-INF/container.xml", "<container/>").Add("META-INF/x.xml", "I").Add("s.xml", "S"),
       ScoreFileStatus::kOk, "s.xml"},
      {"empty full-path",
       test_zip::Writer().Add("META-INF/container.xml", "<container><rootfiles><rootfile full-path=''/></rootfiles></container>").Add("s.xml", "S"),
       ScoreFileStatus::kOk, "s.xml"},
      {"no container, two scores", test_zip::Writer().Add("a.xml", "A").Add("b.xml", "B"),
       ScoreFileStatus::kNoRootFile, ""},
      {"no container, no score", test_zip::Writer().Add("a.txt", "A"), ScoreFileStatus::kNoRootFile, ""},
      {"container that declares an entity",
       test_zip::Writer()
           .Add("META-INF/container.xml", "<!DOCTYPE c [<!ENTITY e 'score.xml'>]><container><rootfiles><rootfile full-path='&e;'/></rootfiles></container>")
           .Add("fallback.xml", "F"),
       ScoreFileStatus::kOk, "fallback.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.zip.Bytes();
    const ScoreFileResult r = ScoreFromArchive(bytes);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.entry_name, c.entry);
    // Set for failures too, not just when a score was found.
    EXPECT_TRUE(r.from_archive);
    if (r.ok()) {
      EXPECT_FALSE(r.bytes.empty());
    }
  }
}

TEST(ScoreFromArchive, CapsAndDamageAreArchiveErrors) {
  // Both caps are set low, and each archive below exceeds one of them: the first has a score of 5
  // bytes against 3, the second a container longer than 10 bytes beside a score that fits.
  ScoreFileOptions small;
  small.max_score_bytes = 3;
  small.max_container_bytes = 10;
  const std::string big_score = test_zip::Writer().Add("s.xml", "12345").Bytes();
  ScoreFileResult r = ScoreFromArchive(big_score, small);
  EXPECT_EQ(r.status, ScoreFileStatus::kArchiveDamaged);
  EXPECT_EQ(r.error.domain, "zip");
  const std::string big_container = test_zip::Writer().Add("META-INF/container.xml", kContainer).Add("s.xml", "1").Bytes();
  r = ScoreFromArchive(big_container, small);
  // A container over its cap is an error and does not lead to the fallback, although s.xml alone
  // would qualify. The entry name tells which entry failed.
  EXPECT_EQ(r.status, ScoreFileStatus::kArchiveDamaged);
  EXPECT_EQ(r.entry_name, "META-INF/container.xml");
  // Bytes that are no archive at all get a status of their own, apart from damage inside an
  // archive.
  r = ScoreFromArchive("not a zip");
  EXPECT_EQ(r.status, ScoreFileStatus::kNotAnArchive);
  EXPECT_EQ(r.error.domain, "zip");
}

TEST(ReadScoreFile, PlainOrZipBySignature) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char folder[] = "/tmp/tessaloom-score-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string dir = folder;
  std::ofstream(dir + "/plain.mxl") << "<score-partwise/>";  // the name does not decide
  // Each temporary stream is closed at the end of its statement, so the files are complete before
  // they are read below.
  std::ofstream(dir + "/packed.xml", std::ios::binary) << test_zip::Writer().Add("s.xml", "<s/>").Bytes();
  ::symlink((dir + "/plain.mxl").c_str(), (dir + "/link.xml").c_str());

  ScoreFileResult r = ReadScoreFile(dir + "/plain.mxl");
  EXPECT_TRUE(r.ok());
  EXPECT_FALSE(r.from_archive);
  EXPECT_EQ(r.bytes, "<score-partwise/>");
  r = ReadScoreFile(dir + "/packed.xml");
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.from_archive);
  EXPECT_EQ(r.bytes, "<s/>");
  r = ReadScoreFile(dir + "/missing.xml");
  EXPECT_EQ(r.status, ScoreFileStatus::kUnreadable);
  // The status only says that the file could not be read; read_status carries the reason from the
  // file layer.
  EXPECT_EQ(r.read_status, FileReadStatus::kNotFound);
  ScoreFileOptions no_links;
  no_links.follow_symlinks = false;
  // The link leads to a readable plain file, so the refusal comes from the option alone; the next
  // line reads the same link with the defaults.
  EXPECT_EQ(ReadScoreFile(dir + "/link.xml", no_links).read_status, FileReadStatus::kNotRegular);
  EXPECT_TRUE(ReadScoreFile(dir + "/link.xml").ok());
  EXPECT_EQ(ReadScoreFile(dir).read_status, FileReadStatus::kNotRegular);
  // The checks since the folder was made are all EXPECT, which do not leave the test, so a failed
  // one still reaches this removal.
  std::system(("rm -rf '" + dir + "'").c_str());

  EXPECT_TRUE(HasZipSignature("PK\x03\x04rest"));
  // An archive without entries starts with this end-of-directory signature instead of that of a
  // first entry.
  EXPECT_TRUE(HasZipSignature(std::string("PK\x05\x06", 4)));
  EXPECT_FALSE(HasZipSignature("PK"));
  EXPECT_FALSE(HasZipSignature("<?xml"));
}

}  // namespace
}  // namespace tessaloom::platform
