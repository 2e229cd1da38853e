// Runs that are cut short while the SAM document is being written: by the
// file-size limit (the disk refuses the write) and by SIGKILL. The SAM
// document of the earlier run stays byte for byte as it was.
#include "dir_entries.h"
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string kExample = std::string(EXAMPLES_DIR) + "/building/bim.json";
const std::string kOldSam = "{\"old\": \"SAM document of an earlier run\"}\n";

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Interrupted, FileSizeLimitLeavesTheOldSam) {
  // About 100 kB of SAM text against a limit of 16 kB; with SIGXFSZ
  // ignored the write fails with EFBIG instead of ending the process.
  const std::string dir = makeTempDir();
  writeText(dir + "/sam.json", kOldSam);
  const std::string command = "cd '" + dir + "' && bash -c 'trap \"\" XFSZ; ulimit -f 16; exec \"$0\" \"$@\"' " +
                              WALLMESH_EXE + " '" + kExample + "' sam.json 8 8 0 0 0 0 >stdout 2>stderr";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(1, WEXITSTATUS(raw));
  EXPECT_EQ("", readFile(dir + "/stdout"));
  EXPECT_EQ("wallmesh: error: sam.json: write failed: File too large\n", readFile(dir + "/stderr"));
  EXPECT_EQ(kOldSam, readFile(dir + "/sam.json"));
  EXPECT_EQ((std::vector<std::string>{"sam.json", "stderr", "stdout"}), dirEntries(dir));
  removeTree(dir);
}

/// The temporary SAM file of a running wallmesh, once it holds some text.
bool writingStarted(const std::string& dir) {
  for (const std::string& name : dirEntries(dir)) {
    struct stat info;
    if (name.rfind("sam.json.tmp.", 0) == 0 && stat((dir + "/" + name).c_str(), &info) == 0 && info.st_size > 0)
      return true;
  }
  return false;
}

TEST(Interrupted, KillWhileWritingLeavesTheOldSamAndATempFileTheNextRunIgnores) {
  const std::string dir = makeTempDir();
  writeText(dir + "/sam.json", kOldSam);
  bool killedWhileWriting = false;
  // A mesh of some 63,000 nodes: tens of megabytes of SAM text, written in
  // pieces of a megabyte. Should a run finish before it is caught, the
  // next attempt tries again.
  for (int attempt = 0; attempt < 5 && !killedWhileWriting; ++attempt) {
    writeText(dir + "/sam.json", kOldSam);
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string sam = dir + "/sam.json";
      execl(WALLMESH_EXE, WALLMESH_EXE, kExample.c_str(), sam.c_str(), "100", "100", "0", "0", "0", "0",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    for (;;) {
      if (writingStarted(dir)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        killedWhileWriting = WIFSIGNALED(status);
        break;
      }
      if (waitpid(pid, &status, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (killedWhileWriting) {
      EXPECT_EQ(kOldSam, readFile(dir + "/sam.json"));
    }
  }
  ASSERT_TRUE(killedWhileWriting) << "no run was caught while writing";
  // What is left: the old SAM document and the killed run's temporary file.
  std::vector<std::string> entries = dirEntries(dir);
  ASSERT_GE(entries.size(), 2u);
  for (const std::string& name : entries) {
    EXPECT_TRUE(name == "sam.json" || name.rfind("sam.json.tmp.", 0) == 0) << name;
  }

  // The next run writes its document over the old one and leaves the
  // leftover alone.
  const RunResult run = runWallmesh({kExample, dir + "/sam.json", "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_NE(kOldSam, readFile(dir + "/sam.json"));
  EXPECT_EQ('}', readFile(dir + "/sam.json").back());
  EXPECT_EQ(entries, dirEntries(dir));
  removeTree(dir);
}

}  // namespace
