/*
 * Checks LogWriter by writing a log into a temporary file, closing it and comparing the whole file
 * with the expected text. Time lines change from run to run, so Masked replaces them before the
 * comparison. The last test checks the time text itself on fixed dates.
 */
#include "tessaloom/neuralnet/log_writer.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tessaloom/platform/time_text.h"

namespace tessaloom {
namespace {

// The pattern includes the line end, which is why the replacement ends in one too. Days below 10
// are padded with a space, and seconds may reach 60 and beyond.
const std::regex kTime(
    "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n");
const std::string kRule(64, '-');

std::string Read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The file's text with every time line replaced by "TIME\n".
std::string Masked(const std::string& text) {
  return std::regex_replace(text, kTime, "TIME\n");
}

// The file name contains the test's name, so tests of this fixture do not share a file. The name
// is known only while a test runs, hence SetUp and not a constant.
class LogWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            (std::string("tessaloom_log_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(LogWriterTest, OpenEmptiesTheFileAndWritesTheHeader) {
  std::ofstream(path_) << "old contents\n";
  LogWriter log;
  log.open(path_.string());
  log.append("entry");
  log.append_plain("");
  log.append_plain("plain");
  log.close();
  EXPECT_FALSE(log.fail());
  // The header is a rule, the creation time, an empty line and a second rule. append() writes a
  // time line and an indented line, while append_plain("") gives just the empty line.
  EXPECT_EQ(Masked(Read(path_)), kRule + "\nNew log created on TIME\n\n" + kRule +
                                     "\nTIME\n  \t\t\t\t\t\t\t\t\t| entry\n\nplain\n");
}

TEST_F(LogWriterTest, AppendAddsTwoLines) {
  std::ofstream(path_) << "kept\n";
  LogWriter log;
  log.open_for_append(path_.string());
  log.append("x");
  log.append_timestamp();
  log.close();
  // Opening for append keeps the old text and writes no header. append_timestamp() adds the time
  // line and an empty line.
  EXPECT_EQ(Masked(Read(path_)), "kept\nTIME\n  \t\t\t\t\t\t\t\t\t| x\nTIME\n\n");
}

TEST_F(LogWriterTest, TimeTextAndFailures) {
  LogWriter log;
  EXPECT_TRUE(std::regex_match(log.get_time(), kTime));
  log.open("/nonexistent/tessaloom/log.txt");
  EXPECT_TRUE(log.fail());
  log.append("nothing");  // no effect, no crash
  log.close();
  // The failure must still be visible after close().
  EXPECT_TRUE(log.fail());
}

TEST(TimeTextTest, AsctimeForm) {
  std::tm t{};
  // tm counts years from 1900 and months from 0, so these lines stand for December 2026.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_wday = 6;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 31;
  EXPECT_EQ(platform::AsctimeText(t), "Sat Dec  5 07:05:31 2026\n");
  t.tm_mday = 19;
  t.tm_hour = 12;
  EXPECT_EQ(platform::AsctimeText(t), "Sat Dec 19 12:05:31 2026\n");
  t.tm_wday = 9;
  t.tm_mon = -1;
  EXPECT_EQ(platform::AsctimeText(t).substr(0, 8), "??? ??? ");
  EXPECT_TRUE(std::regex_match(platform::LocalAsctimeNow(), kTime));
}

}  // namespace
}  // namespace tessaloom
