#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/platform/atomic_file.h"
#include "tessaloom/platform/file_read.h"
#include "tests/support/scratch_files.h"

namespace tessaloom::platform {
namespace {

using test_files::ScratchFolder;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadWholeFile, ReadsRegularFilesAndRefusesEverythingElse) {
  ScratchFolder dir;
  WriteText(dir / "a.txt", std::string("one\0two", 7));
  ::mkfifo((dir / "fifo").c_str(), 0600);
  ::symlink((dir / "a.txt").c_str(), (dir / "link").c_str());

  const FileReadResult ok = ReadWholeFile(dir / "a.txt");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.bytes, std::string("one\0two", 7));

  struct Case {
    std::string path;
    FileReadOptions options;
    FileReadStatus want;
  };
  const Case cases[] = {
      {dir.path(), {}, FileReadStatus::kNotRegular},
      {dir / "fifo", {}, FileReadStatus::kNotRegular},  // must not block
      {dir / "missing", {}, FileReadStatus::kNotFound},
      {dir / "a.txt/below", {}, FileReadStatus::kNotFound},
      {"", {}, FileReadStatus::kNotFound},
      {dir / "link", {256u << 20, false}, FileReadStatus::kNotRegular},
      {dir / "a.txt", {6, true}, FileReadStatus::kTooLarge},
      {"/dev/null", {}, FileReadStatus::kNotRegular},
  };
  for (const Case& c : cases) {
    const FileReadResult r = ReadWholeFile(c.path, c.options);
    EXPECT_EQ(r.status, c.want) << c.path;
    EXPECT_TRUE(r.bytes.empty()) << c.path;
  }
  EXPECT_TRUE(ReadWholeFile(dir / "link").ok());  // followed by default
  EXPECT_TRUE(ReadWholeFile(dir / "a.txt", {7, true}).ok());
}

TEST(ReadWholeFile, SizeIsOnlyAHintAndReadErrorsAreReported) {
  // Files of /proc report size 0 and still hold text: the bytes read count.
  const FileReadResult status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status.ok());
  EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
  // The cap holds for bytes that arrive beyond the reported size.
  EXPECT_EQ(ReadWholeFile("/proc/self/status", {8, true}).status, FileReadStatus::kTooLarge);
  // Kernel attribute files report a whole page and hold a few bytes: the
  // bytes there are are the file.
  struct stat st {};
  const char* shrinking = "/sys/devices/system/cpu/online";
  if (::stat(shrinking, &st) == 0 && S_ISREG(st.st_mode)) {
    const FileReadResult online = ReadWholeFile(shrinking);
    ASSERT_TRUE(online.ok());
    EXPECT_FALSE(online.bytes.empty());
    EXPECT_LT(online.bytes.size(), static_cast<std::size_t>(st.st_size));
  }
  // Reading address 0 of the process's own memory fails, whoever runs it.
  const FileReadResult mem = ReadWholeFile("/proc/self/mem");
  EXPECT_EQ(mem.status, FileReadStatus::kReadError);
  EXPECT_NE(mem.error_number, 0);
}

TEST(WriteFileAtomically, ReplacesWholeFilesAndLeavesNothingOnFailure) {
  ScratchFolder dir;
  ASSERT_TRUE(WriteFileAtomically(dir / "f", "first"));
  ASSERT_TRUE(WriteFileAtomically(dir / "f", "second"));
  EXPECT_EQ(ReadWholeFile(dir / "f").bytes, "second");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});

  // A link is replaced by the file; its target stays.
  WriteText(dir / "target", "kept");
  ::symlink((dir / "target").c_str(), (dir / "link").c_str());
  ASSERT_TRUE(WriteFileAtomically(dir / "link", "new"));
  EXPECT_EQ(ReadWholeFile(dir / "target").bytes, "kept");
  EXPECT_EQ(ReadWholeFile(dir / "link", {1024, false}).bytes, "new");

  ::mkdir((dir / "sub").c_str(), 0700);
  int error = 0;
  EXPECT_FALSE(WriteFileAtomically(dir / "sub", "x", &error));
  EXPECT_NE(error, 0);
  EXPECT_FALSE(WriteFileAtomically(dir / "missing/f", "x", &error));
  EXPECT_NE(error, 0);
  EXPECT_FALSE(WriteFileAtomically("", "x"));
  EXPECT_FALSE(WriteFileAtomically(dir / "sub/", "x"));
  EXPECT_EQ(dir.Entries().size(), 4u);  // f, target, link, sub: no temporary left
}

TEST(WriteFileAtomically, TemporaryNamesAreHiddenAndDistinct) {
  const std::string a = TemporarySiblingPath("/x/y/name.bin");
  const std::string b = TemporarySiblingPath("/x/y/name.bin");
  EXPECT_EQ(a.rfind("/x/y/.name.bin.tmp-", 0), 0u) << a;
  EXPECT_NE(a, b);
  EXPECT_EQ(TemporarySiblingPath("plain").rfind("./.plain.tmp-", 0), 0u);
}

}  // namespace
}  // namespace tessaloom::platform
