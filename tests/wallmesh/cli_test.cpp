// The command line, exit statuses and the writing of the SAM document.
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string kExample = std::string(TEST_DATA_DIR) + "/example/bim.json";
const std::string kUsage = "ERROR: correct usage: wallmesh fileNameBIM fileNameSAM nL nH beta An Ap Bn \n";

struct UsageCase {
  std::vector<std::string> args;
  int status;
  std::string out;
};

std::ostream& operator<<(std::ostream& out, const UsageCase& c) {
  out << c.args.size() << " arguments:";
  for (const std::string& arg : c.args) out << " " << arg;
  return out;
}

class CommandLine : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLine, UsageHelpVersion) {
  const RunResult run = runWallmesh(GetParam().args);
  EXPECT_EQ(GetParam().status, run.status);
  EXPECT_EQ(GetParam().out, run.out);
  EXPECT_EQ("", run.err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(UsageCase{{}, 2, kUsage}, UsageCase{{"a", "b", "1", "1", "0", "0", "0"}, 2, kUsage},
                      UsageCase{{"a", "b", "1", "1", "0", "0", "0", "0", "extra"}, 2, kUsage},
                      UsageCase{{"-h"}, 0, kUsage}, UsageCase{{"--help"}, 0, kUsage},
                      UsageCase{{"--version"}, 0, "wallmesh " WALL_TEST_VERSION "\n"},
                      UsageCase{{"--versions"}, 2, kUsage}));

TEST(CommandLine, ParametersThatAreNotFinite) {
  const std::string dir = makeTempDir();
  const RunResult run = runWallmesh({kExample, dir + "/sam.json", "1", "1", "1e999", "0", "nan", "0"});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("wallmesh: error: beta: not a finite number: 1e999\nwallmesh: error: Ap: not a finite number: nan\n",
            run.err);
  EXPECT_FALSE(fileExists(dir + "/sam.json"));
  rmdir(dir.c_str());
}

TEST(BimDocument, UnreadableLeavesNoSam) {
  const std::string dir = makeTempDir();
  const RunResult run = runWallmesh({dir + "/missing.json", dir + "/sam.json", "1", "1", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("wallmesh: error: " + dir + "/missing.json: unable to open " + dir +
                "/missing.json: No such file or directory\n",
            run.err);
  EXPECT_FALSE(fileExists(dir + "/sam.json"));
  rmdir(dir.c_str());
}

TEST(SamDocument, FailedRunLeavesTheOldDocument) {
  // An existing SAM document stays as it was when the run fails, and no
  // temporary file is left beside it.
  const std::string dir = makeTempDir();
  const std::string sam = dir + "/sam.json";
  { std::ofstream(sam) << "old"; }
  const RunResult run = runWallmesh({dir + "/missing.json", sam, "1", "1", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("old", readFile(sam));
  unlink(sam.c_str());
  EXPECT_EQ(0, rmdir(dir.c_str())) << "only the SAM document may be in " << dir;
}

TEST(SamDocument, WrittenWholeOverAnOldOne) {
  const std::string dir = makeTempDir();
  const std::string sam = dir + "/sam.json";
  { std::ofstream(sam) << std::string(100000, 'x'); }
  const RunResult run = runWallmesh({kExample, sam, "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("SAM file created successfully. \n", run.out);
  EXPECT_EQ(readFile(std::string(TEST_DATA_DIR) + "/golden/example_2x2/sam.json"), readFile(sam));
  struct stat info;
  ASSERT_EQ(0, stat(sam.c_str(), &info));
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(0666 & ~mask, info.st_mode & 0777);
  unlink(sam.c_str());
  EXPECT_EQ(0, rmdir(dir.c_str()));
}

struct WriteFailure {
  std::string target;  // below the test's directory
  std::string reason;
};

std::ostream& operator<<(std::ostream& out, const WriteFailure& c) { return out << c.target; }

class SamNotWritten : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(SamNotWritten, ReportedWithoutSuccessLine) {
  const std::string dir = makeTempDir();
  mkdir((dir + "/adir").c_str(), 0755);
  const std::string target = dir + "/" + GetParam().target;
  const RunResult run = runWallmesh({kExample, target, "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("wallmesh: error: " + target + ": " + GetParam().reason + "\n", run.err);
  rmdir((dir + "/adir").c_str());
  EXPECT_EQ(0, rmdir(dir.c_str())) << "a temporary file was left in " << dir;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SamNotWritten,
    ::testing::Values(
        WriteFailure{"nodir/sam.json", "cannot create a temporary file beside it: No such file or directory"},
        WriteFailure{"adir", "cannot replace it: Is a directory"}));

}  // namespace
