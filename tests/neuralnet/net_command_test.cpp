// The `tessaloom net` command of the command-line host.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/tools/run_tool.h"

namespace {

using ToolRun = tool_test::RunResult;
const auto Tessaloom = tool_test::RunTessaloom;

const std::string kTool = std::string(TESSALOOM_TOOLS_DIR) + "/tessaloom";

class NetCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test bodies from running, so a build without the tool reports
    // skips and not failures.
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "the command-line host is not built";
  }
};

TEST_F(NetCommandTest, RootPrintsTheWinner) {
  // The last row gives the intervals in falling order: 9 4 0 must have the same answer as 0 4 9.
  const struct { const char* args; const char* out; } cases[] = {
      {"net root 0 3 8", "8\n"}, {"net root 0 5 9", "5\n"}, {"net root 0 4 7 10", "0\n"}, {"net root 9 4 0", "9\n"}};
  for (const auto& c : cases) {
    const ToolRun r = Tessaloom(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
}

TEST_F(NetCommandTest, ReportPrintsTheBuiltInNetwork) {
  const ToolRun r = Tessaloom("net report 4");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n24\t// Number Input Neurons\n"), std::string::npos);
  EXPECT_NE(r.out.find("weight definitions\n-12.8459\n84.8939\n22.1978\n"), std::string::npos);
  const ToolRun table = Tessaloom("net report 2");
  // Mode 2 writes the weights as a C array separated by commas, where mode 4 above puts one on
  // each line.
  EXPECT_NE(table.out.find("static double weight_definitions[] =\n{\n-12.8459, 84.8939, 22.1978, "),
            std::string::npos);
}

TEST_F(NetCommandTest, BadInputGivesUsage) {
  // Intervals end at 23 and report modes at 4, so 24 and 5 are the first values too high. Mode -1
  // is refused here although weights_to_text itself takes negative modes.
  for (const char* args : {"net", "net root", "net root 24", "net root -1", "net root 3x", "net root ''",
                           "net report", "net report 5", "net report -1", "net report 1 2", "net bogus"}) {
    const ToolRun r = Tessaloom(args);
    EXPECT_EQ(r.status, 2) << args;
    // Standard output must stay empty, so a script reading the answer never gets usage text in its
    // place.
    EXPECT_EQ(r.out, "") << args;
  }
}

}  // namespace
