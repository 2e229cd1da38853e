// Where the picture goes: a file (or a path where nothing is yet) is
// replaced only by a whole picture, a symbolic link stays a link and the
// file it names is replaced, a stream (a FIFO, a character device,
// /dev/stdout into a pipe) is fed the picture directly, and a failed write
// is exit status 1 with a message.
#include <gtest/gtest.h>

#include "OutputFile.h"
#include "Support.h"

using namespace viewtest;

namespace {

void run(const std::string& line) { ASSERT_EQ(std::system(line.c_str()), 0) << line; }

// The picture of the small wall as a regular file gets it.
std::string smallPicture(const std::string& dir) {
  const viewtest::Run made = wallview({data("small_sam.json"), dir + "/reference.svg"}, dir);
  EXPECT_EQ(made.status, 0) << made.err;
  const std::string svg = readFile(dir + "/reference.svg");
  std::remove((dir + "/reference.svg").c_str());
  return svg;
}

// A device or FIFO target must be written directly: a fault that took it
// for a file would replace the machine's /dev/null or /dev/full, or leave
// the reader of a FIFO waiting.
bool writtenDirectly(const std::string& path) {
  const OutputFile file(path);
  return file.direct();
}

}  // namespace

TEST(WallviewOutput, HowEachKindOfTargetIsWritten) {
  const std::string dir = scratchDir("kinds");
  run("cd '" + dir +
      "' && mkdir files links && echo old > files/a.svg && mkfifo pipe && "
      "ln -s ../files/a.svg links/a.svg && ln -s a.svg links/chain.svg && ln -s ../files/none.svg links/new.svg && "
      "ln -s " +
      std::string(PROJECT_DIR) + " links/dir");
  struct Case {
    std::string path;  // under dir unless absolute
    bool direct;
    std::string file;  // "" for path itself
  };
  const Case cases[] = {
      {"files/a.svg", false, ""},
      {"files/new.svg", false, ""},
      {"links/a.svg", false, "links/../files/a.svg"},       // relative to the link's directory
      {"links/chain.svg", false, "links/../files/a.svg"},   // a link to a link
      {"links/new.svg", false, "links/../files/none.svg"},  // a link to nothing yet
      {"links/dir", false, PROJECT_DIR},                    // the rename refuses it
      {"pipe", true, ""},
      {"/dev/null", true, ""},
      {"/dev/full", true, ""},
  };
  for (const Case& c : cases) {
    const std::string path = c.path[0] == '/' ? c.path : dir + "/" + c.path;
    const std::string file = c.file.empty() ? path : c.file[0] == '/' ? c.file : dir + "/" + c.file;
    const OutputFile output(path);
    EXPECT_EQ(output.direct(), c.direct) << c.path;
    EXPECT_EQ(output.replaced(), c.direct ? std::string() : file) << c.path;
  }
  // Finding changes nothing.
  EXPECT_EQ(dirEntries(dir + "/files"), (std::vector<std::string>{"a.svg"}));
  EXPECT_EQ(kindOf(dir + "/pipe"), 'p');
}

TEST(WallviewOutput, ALinkStaysALink) {
  struct Case {
    const char* what;
    std::string link, text;  // the link under dir/links and its text
    std::string file;        // the file it names, under dir/files
  };
  const Case cases[] = {
      {"to a file", "a.svg", "../files/a.svg", "a.svg"},
      {"to nothing yet", "b.svg", "../files/b.svg", "b.svg"},
  };
  for (const Case& c : cases) {
    const std::string dir = scratchDir("link");
    const std::string picture = smallPicture(dir);
    run("cd '" + dir + "' && mkdir files links && echo old > files/a.svg && ln -s " + c.text + " links/" + c.link);
    const viewtest::Run made = wallview({data("small_sam.json"), dir + "/links/" + c.link}, dir);
    EXPECT_EQ(made.status, 0) << c.what << "\n" << made.err;
    EXPECT_EQ(kindOf(dir + "/links/" + c.link), 'l') << c.what;
    EXPECT_EQ(linkText(dir + "/links/" + c.link), c.text) << c.what;
    EXPECT_EQ(readFile(dir + "/files/" + c.file), picture) << c.what;
    // No temporary file is left beside the link or the file.
    EXPECT_EQ(dirEntries(dir + "/links"), (std::vector<std::string>{c.link})) << c.what;
    EXPECT_EQ(dirEntries(dir + "/files").size(), c.file == "a.svg" ? 1u : 2u) << c.what;
  }
}

TEST(WallviewOutput, StreamsGetThePictureDirectly) {
  const std::string dir = scratchDir("streams");
  const std::string picture = smallPicture(dir);
  const std::string sam = data("small_sam.json");

  // A FIFO with a reader: the reader gets the whole picture, the FIFO stays.
  // The reader gives up after a while should the FIFO not be written.
  run("mkfifo '" + dir + "/pipe'");
  ASSERT_TRUE(writtenDirectly(dir + "/pipe"));
  const viewtest::Run fifo = shell("{ timeout 60 cat '" + dir + "/pipe' > '" + dir + "/got.svg' & " +
                                       commandLine({sam, dir + "/pipe"}) + "; status=$?; wait; exit $status; }",
                                   dir);
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  EXPECT_EQ(fifo.out, "SVG picture written to " + dir + "/pipe\n");
  EXPECT_EQ(readFile(dir + "/got.svg"), picture);
  EXPECT_EQ(kindOf(dir + "/pipe"), 'p');

  // /dev/stdout into a pipe: the picture, then the line that says so.
  const viewtest::Run out =
      shell("{ " + commandLine({sam, "/dev/stdout"}) + "; echo $? > '" + dir + "/status'; } | cat", dir);
  EXPECT_EQ(readFile(dir + "/status"), "0\n") << out.err;
  EXPECT_EQ(out.out, picture + "SVG picture written to /dev/stdout\n");
  EXPECT_EQ(out.err, "");

  // A character device.
  ASSERT_TRUE(writtenDirectly("/dev/null"));
  const viewtest::Run null = wallview({sam, "/dev/null"}, dir);
  EXPECT_EQ(null.status, 0) << null.err;
  EXPECT_EQ(null.out, "SVG picture written to /dev/null\n");
  EXPECT_EQ(kindOf("/dev/null"), 'c');
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"got.svg", "pipe", "status", "stderr.txt", "stdout.txt"}));
}

TEST(WallviewOutput, AFailedWriteToADeviceIsAnError) {
  const std::string dir = scratchDir("full");
  ASSERT_TRUE(writtenDirectly("/dev/full"));
  const viewtest::Run full = wallview({data("small_sam.json"), "/dev/full"}, dir);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "wallview: error: /dev/full: write failed: No space left on device\n");
  EXPECT_EQ(kindOf("/dev/full"), 'c');
  // After the warnings of the reading, each said once.
  const std::string beamColumn = std::string(EXAMPLES_DIR) + "/beamcolumn/";
  const viewtest::Run warned = wallview({beamColumn + "sam.json", "/dev/full", beamColumn + "event.json"}, dir);
  EXPECT_EQ(warned.status, 1);
  EXPECT_EQ(warned.err, "wallview: warning: " + beamColumn +
                            "event.json: a beam-column model has no node mapping: the loading is not drawn\n"
                            "wallview: error: /dev/full: write failed: No space left on device\n");
}

TEST(WallviewOutput, LinksInALoop) {
  const std::string dir = scratchDir("loop");
  run("cd '" + dir + "' && ln -s loop1 loop2 && ln -s loop2 loop1");
  const viewtest::Run loop = wallview({data("small_sam.json"), dir + "/loop1"}, dir);
  EXPECT_EQ(loop.status, 1);
  EXPECT_EQ(loop.err,
            "wallview: error: " + dir + "/loop1: cannot follow the links: Too many levels of symbolic links\n");
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"loop1", "loop2", "stderr.txt", "stdout.txt"}));
}
