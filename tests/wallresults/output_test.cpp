// Where the outputs go: files (or paths where nothing is yet) are replaced
// only once both outputs are whole, a symbolic link stays a link and the
// file it names is replaced, a stream (a FIFO, a character device,
// /dev/stdout into a pipe) is fed its output directly, and a failed write
// is exit status 1 with a message and no output replaced.
#include <gtest/gtest.h>

#include "OutputFile.h"
#include "Support.h"

using namespace resultstest;

namespace {

void run(const std::string& line) { ASSERT_EQ(std::system(line.c_str()), 0) << line; }

struct Outputs {
  std::string results, svg;
};

// The outputs of the small run as regular files get them.
Outputs smallOutputs(const std::string& dir) {
  const Exec made =
      wallresults({data("small/manifest.json"), data("small/run"), dir + "/ref.json", dir + "/ref.svg"}, dir);
  EXPECT_EQ(made.status, 0) << made.err;
  const Outputs outputs{readFile(dir + "/ref.json"), readFile(dir + "/ref.svg")};
  std::remove((dir + "/ref.json").c_str());
  std::remove((dir + "/ref.svg").c_str());
  return outputs;
}

Exec smallRun(const std::string& results, const std::string& svg, const std::string& dir) {
  return wallresults({data("small/manifest.json"), data("small/run"), results, svg}, dir);
}

// A device or FIFO target must be written directly: a fault that took it
// for a file would replace the machine's /dev/null or /dev/full, or leave
// the reader of a FIFO waiting.
bool writtenDirectly(const std::string& path) {
  const OutputFile file(path);
  return file.direct();
}

}  // namespace

TEST(WallresultsOutput, HowEachKindOfTargetIsWritten) {
  const std::string dir = scratchDir("kinds");
  run("cd '" + dir +
      "' && mkdir files links && echo old > files/r.json && mkfifo pipe && "
      "ln -s ../files/r.json links/r.json && ln -s r.json links/chain.json && "
      "ln -s ../files/none.json links/new.json");
  struct Case {
    std::string path;  // under dir unless absolute
    bool direct;
    std::string file;  // "" for path itself
  };
  const Case cases[] = {
      {"files/r.json", false, ""},
      {"files/new.json", false, ""},
      {"links/r.json", false, "links/../files/r.json"},       // relative to the link's directory
      {"links/chain.json", false, "links/../files/r.json"},   // a link to a link
      {"links/new.json", false, "links/../files/none.json"},  // a link to nothing yet
      {"pipe", true, ""},
      {"/dev/null", true, ""},
      {"/dev/full", true, ""},
  };
  for (const Case& c : cases) {
    const std::string path = c.path[0] == '/' ? c.path : dir + "/" + c.path;
    const OutputFile output(path);
    EXPECT_EQ(output.direct(), c.direct) << c.path;
    EXPECT_EQ(output.replaced(), c.direct ? std::string() : c.file.empty() ? path : dir + "/" + c.file) << c.path;
  }
  // Finding changes nothing.
  EXPECT_EQ(dirEntries(dir + "/files"), (std::vector<std::string>{"r.json"}));
  EXPECT_EQ(kindOf(dir + "/pipe"), 'p');
}

TEST(WallresultsOutput, LinksStayLinks) {
  // The results document through a link to a file, the picture through a
  // link to nothing yet.
  const std::string dir = scratchDir("links");
  const Outputs expected = smallOutputs(dir);
  run("cd '" + dir +
      "' && mkdir files links && echo old > files/r.json && "
      "ln -s ../files/r.json links/r.json && ln -s ../files/r.svg links/r.svg");
  const Exec made = smallRun(dir + "/links/r.json", dir + "/links/r.svg", dir);
  EXPECT_EQ(made.status, 0) << made.err;
  for (const char* name : {"r.json", "r.svg"}) {
    EXPECT_EQ(kindOf(dir + "/links/" + name), 'l') << name;
    EXPECT_EQ(linkText(dir + "/links/" + name), std::string("../files/") + name);
  }
  EXPECT_EQ(readFile(dir + "/files/r.json"), expected.results);
  EXPECT_EQ(readFile(dir + "/files/r.svg"), expected.svg);
  // No temporary file is left beside the links or the files.
  EXPECT_EQ(dirEntries(dir + "/links"), (std::vector<std::string>{"r.json", "r.svg"}));
  EXPECT_EQ(dirEntries(dir + "/files"), (std::vector<std::string>{"r.json", "r.svg"}));
}

TEST(WallresultsOutput, StreamsGetTheirOutputDirectly) {
  const std::string dir = scratchDir("streams");
  const Outputs expected = smallOutputs(dir);
  const std::string m = data("small/manifest.json"), runDir = data("small/run");

  // Two FIFOs with a reader each: each reader gets its whole output, the FIFOs stay.
  // The readers give up after a while should the FIFOs not be written.
  run("mkfifo '" + dir + "/results' '" + dir + "/picture'");
  ASSERT_TRUE(writtenDirectly(dir + "/results"));
  const Exec fifos =
      shell("{ timeout 60 cat '" + dir + "/results' > '" + dir + "/got.json' & timeout 60 cat '" + dir +
                "/picture' > '" + dir + "/got.svg' & " + commandLine({m, runDir, dir + "/results", dir + "/picture"}) +
                "; status=$?; wait; exit $status; }",
            dir);
  EXPECT_EQ(fifos.status, 0) << fifos.err;
  EXPECT_EQ(readFile(dir + "/got.json"), expected.results);
  EXPECT_EQ(readFile(dir + "/got.svg"), expected.svg);
  EXPECT_EQ(kindOf(dir + "/results"), 'p');
  EXPECT_EQ(kindOf(dir + "/picture"), 'p');

  // The results document to /dev/stdout into a pipe: the document, then the lines that say so.
  const Exec out = shell(
      "{ " + commandLine({m, runDir, "/dev/stdout", dir + "/r.svg"}) + "; echo $? > '" + dir + "/status'; } | cat",
      dir);
  EXPECT_EQ(readFile(dir + "/status"), "0\n") << out.err;
  EXPECT_EQ(out.out, expected.results + "results written to /dev/stdout\nSVG picture written to " + dir + "/r.svg\n");
  EXPECT_EQ(readFile(dir + "/r.svg"), expected.svg);

  // Both outputs to one character device: a run that only checks.
  ASSERT_TRUE(writtenDirectly("/dev/null"));
  const Exec null = smallRun("/dev/null", "/dev/null", dir);
  EXPECT_EQ(null.status, 0) << null.err;
  EXPECT_EQ(null.out, "results written to /dev/null\nSVG picture written to /dev/null\n");
  EXPECT_EQ(kindOf("/dev/null"), 'c');

  // Both outputs to one FIFO would be one text after the other: refused.
  const Exec one = smallRun(dir + "/results", dir + "/results", dir);
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(one.err.substr(0, 45), "wallresults: error: the manifest, the results");
}

TEST(WallresultsOutput, AFailedWriteToADeviceReplacesNothing) {
  ASSERT_TRUE(writtenDirectly("/dev/full"));
  // The device as the results document (the picture is not written) and
  // as the picture (the results document written is not put in place).
  for (const bool resultsToDevice : {true, false}) {
    const std::string dir = scratchDir("full");
    writeFile(dir + "/r.json", "old results");
    writeFile(dir + "/r.svg", "old picture");
    const std::string results = resultsToDevice ? "/dev/full" : dir + "/r.json";
    const Exec full = smallRun(results, resultsToDevice ? dir + "/r.svg" : "/dev/full", dir);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_EQ(full.err, "wallresults: error: /dev/full: write failed: No space left on device\n");
    EXPECT_EQ(readFile(dir + "/r.json"), "old results");
    EXPECT_EQ(readFile(dir + "/r.svg"), "old picture");
    EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"r.json", "r.svg", "stderr.txt", "stdout.txt"}));
  }
  EXPECT_EQ(kindOf("/dev/full"), 'c');
  // After the warnings of a short run, each said once.
  const std::string dir = scratchDir("full");
  const Exec warned = wallresults({data("small/manifest.json"), data("short/run"), "/dev/full", "/dev/null"}, dir);
  EXPECT_EQ(warned.status, 1);
  const std::string run = data("short/run") + "/resultsOpenSees.out";
  EXPECT_EQ(warned.err, "wallresults: warning: " + run +
                            ": 2 of 4 rows\n"
                            "wallresults: warning: " +
                            run +
                            ".2: missing\n"
                            "wallresults: warning: " +
                            run +
                            ".3: 0 of 4 rows\n"
                            "wallresults: warning: " +
                            run +
                            ".4: 5 of 4 rows\n"
                            "wallresults: error: /dev/full: write failed: No space left on device\n");
}

TEST(WallresultsOutput, LinksInALoop) {
  const std::string dir = scratchDir("loop");
  run("cd '" + dir + "' && ln -s loop1 loop2 && ln -s loop2 loop1");
  const Exec loop = smallRun(dir + "/r.json", dir + "/loop1", dir);
  EXPECT_EQ(loop.status, 1);
  EXPECT_EQ(loop.err,
            "wallresults: error: " + dir + "/loop1: cannot follow the links: Too many levels of symbolic links\n");
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"loop1", "loop2", "stderr.txt", "stdout.txt"}));
}
