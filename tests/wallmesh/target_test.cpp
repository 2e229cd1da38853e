// Kinds of SAM targets: a regular file or a new path is replaced whole, a
// symbolic link is followed and stays a link, a character device or a FIFO
// is written directly in one pass, every write checked.
#include "dir_entries.h"
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

const std::string kExample = std::string(TEST_DATA_DIR) + "/example/bim.json";
const std::string kSam2x2 = std::string(TEST_DATA_DIR) + "/golden/example_2x2/expected/sam.json";
const std::string kSuccess = "SAM file created successfully. \n";

RunResult mesh2x2(const std::string& target) { return runWallmesh({kExample, target, "2", "2", "0", "0", "0", "0"}); }

using testfiles::kindOf;
using testfiles::linkText;

// ---- symbolic links ---------------------------------------------------------

struct LinkCase {
  std::string name;
  std::string link;            // the SAM path, below the test's directory
  std::string linkText;        // what the link holds
  std::string written;         // the file that must hold the document, below the test's directory
  bool targetExists;           // the link's target holds an old document before the run
  std::string firstLink = "";  // what links/first holds, for a chain of two links ("": no such link)
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

class SamLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SamLink, TargetIsReplacedAndTheLinkStays) {
  const LinkCase& c = GetParam();
  const std::string dir = makeTempDir();
  mkdir((dir + "/real").c_str(), 0755);
  mkdir((dir + "/links").c_str(), 0755);
  if (c.targetExists) std::ofstream(dir + "/" + c.written) << "old";
  if (!c.firstLink.empty()) {
    ASSERT_EQ(0, symlink(c.firstLink.c_str(), (dir + "/links/first").c_str()));
  }
  const std::string link = dir + "/" + c.link;
  const std::string text = c.linkText[0] == '/' ? dir + c.linkText : c.linkText;
  ASSERT_EQ(0, symlink(text.c_str(), link.c_str()));

  const RunResult run = mesh2x2(link);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(kSuccess, run.out);
  EXPECT_EQ("", run.err);
  EXPECT_EQ('l', kindOf(link));
  EXPECT_EQ(text, linkText(link));
  EXPECT_EQ(readFile(kSam2x2), readFile(dir + "/" + c.written));
  // No temporary file is left beside the target or the link.
  EXPECT_EQ(std::vector<std::string>{"sam.json"}, dirEntries(dir + "/real"));
  removeTree(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SamLink,
    ::testing::Values(LinkCase{"Relative", "links/sam.json", "../real/sam.json", "real/sam.json", true},
                      LinkCase{"Absolute", "links/sam.json", "/real/sam.json", "real/sam.json", true},
                      LinkCase{"Chain", "links/second", "first", "real/sam.json", true, "../real/sam.json"},
                      LinkCase{"Dangling", "links/sam.json", "../real/sam.json", "real/sam.json", false}),
    [](const ::testing::TestParamInfo<LinkCase>& p) { return p.param.name; });

TEST(SamLink, LinksThatGoRoundAreReported) {
  const std::string dir = makeTempDir();
  ASSERT_EQ(0, symlink("b", (dir + "/a").c_str()));
  ASSERT_EQ(0, symlink("a", (dir + "/b").c_str()));
  const RunResult run = mesh2x2(dir + "/a");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("wallmesh: error: " + dir + "/a: cannot follow the links: " + std::strerror(ELOOP) + "\n", run.err);
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), dirEntries(dir));
  removeTree(dir);
}

// ---- character devices ------------------------------------------------------

struct DeviceCase {
  std::string device;
  int status;
  std::string err;
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c) { return out << c.device; }

class SamDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(SamDevice, WrittenDirectlyAndLeftADevice) {
  const DeviceCase& c = GetParam();
  const RunResult run = mesh2x2(c.device);
  EXPECT_EQ(c.status, run.status);
  EXPECT_EQ(c.status == 0 ? kSuccess : "", run.out);
  EXPECT_EQ(c.err, run.err);
  struct stat info;
  ASSERT_EQ(0, stat(c.device.c_str(), &info));
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << c.device << " was replaced";
  EXPECT_NE('l', kindOf(c.device)) << c.device;
  EXPECT_EQ(std::vector<std::string>{}, [] {
    std::vector<std::string> temps;
    for (const std::string& name : dirEntries("/dev"))
      if (name.find(".tmp.") != std::string::npos) temps.push_back(name);
    return temps;
  }()) << "a temporary file was left in /dev";
}

// /dev/full refuses every write: the failure is reported, not the success.
INSTANTIATE_TEST_SUITE_P(Table, SamDevice,
                         ::testing::Values(DeviceCase{"/dev/null", 0, ""},
                                           DeviceCase{"/dev/full", 1,
                                                      "wallmesh: error: /dev/full: write failed: " +
                                                          std::string(std::strerror(ENOSPC)) + "\n"}));

TEST(SamDevice, StdoutThroughItsLinkWhenItIsAPipe) {
  // /dev/stdout is a link to the descriptor; on a pipe it is written
  // through, followed by the success line, and the link stays.
  const std::string command = std::string("'") + WALLMESH_EXE + "' '" + kExample + "' /dev/stdout 2 2 0 0 0 0 | cat";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string out;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(0, pclose(pipe));
  EXPECT_EQ(readFile(kSam2x2) + kSuccess, out);
  EXPECT_EQ('l', kindOf("/dev/stdout"));
}

// ---- FIFOs --------------------------------------------------------------------

TEST(SamFifo, ReaderGetsTheWholeDocumentAndTheFifoStays) {
  const std::string dir = makeTempDir();
  const std::string fifo = dir + "/sam.fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  std::string received;
  std::thread reader([&] { received = readFile(fifo); });
  const RunResult run = mesh2x2(fifo);
  reader.join();
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(kSuccess, run.out);
  EXPECT_EQ(readFile(kSam2x2), received);
  struct stat info;
  ASSERT_EQ(0, lstat(fifo.c_str(), &info));
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(std::vector<std::string>{"sam.fifo"}, dirEntries(dir));
  removeTree(dir);
}

TEST(SamFifo, ReaderThatLeavesEarlyIsAFailedWrite) {
  // Some tens of megabytes of SAM text against a reader that takes nothing:
  // the write fails with a broken pipe, which is reported, status 1.
  const std::string dir = makeTempDir();
  const std::string fifo = dir + "/sam.fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) close(fd);
  });
  const RunResult run =
      runWallmesh({std::string(EXAMPLES_DIR) + "/building/bim.json", fifo, "100", "100", "0", "0", "0", "0"});
  reader.join();
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("wallmesh: error: " + fifo + ": write failed: " + std::strerror(EPIPE) + "\n", run.err);
  removeTree(dir);
}

}  // namespace
