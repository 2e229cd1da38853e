// Speed and memory of wallmesh on a large building, next to the floor that
// any jansson-based writer of the same SAM text stands on: loading that text
// with jansson and dumping it again.
//
//   wallmesh_bench <path of wallmesh> [work directory]
//
// The building: 10 bays by 10 stories, 100 walls of 50 columns by 50 rows
// (nL 46, nH 50), 250,000 elements; neighbouring walls share their edge nodes.
// Each measured step runs in its own child process; wall time is measured
// around it and peak memory is the child's maximum resident set size.
#include <jansson.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The wall count follows from these two, 10 * 10 = 100; column lines and floors number one more
// than the bays and stories.
constexpr int kBays = 10;
constexpr int kStories = 10;

// Writes the BIM document as text, without jansson. False means that the file could not be opened
// or that closing it failed.
bool writeBuilding(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "{\"GeneralInformation\": {\"stories\": %d}, \"StructuralInformation\": {"
               "\"type\": \"A1 - SpecialReinforcedConcreteShearWall\", \"layout\": {\"floors\": [",
               kStories);
  // The bound is inclusive because ten stories lie between eleven floors: names 0 to 10,
  // elevations 0 to 30.
  for (int f = 0; f <= kStories; ++f)
    std::fprintf(out, "%s{\"name\": \"%d\", \"elevation\": %d.0}", f ? ", " : "", f, 3 * f);
  std::fprintf(out, "], \"clines\": [");
  // Column lines are named from 1 but placed from 0: "1" at 0, "11" at 60.
  for (int c = 0; c <= kBays; ++c)
    std::fprintf(out, "%s{\"name\": \"%d\", \"location\": [%d.0, 0.0]}", c ? ", " : "", c + 1, 6 * c);
  std::fprintf(
      out,
      "]}, \"properties\": {\"materials\": ["
      "{\"name\": \"Concrete\", \"type\": \"concrete\", \"E\": 25000.0, \"fpc\": 30.0, \"nu\": 0.2}, "
      "{\"name\": \"R\", \"type\": \"steel rebar\", \"E\": 200000.0, \"fy\": 420.0, \"fu\": 600.0}], "
      "\"wallsections\": [{\"name\": \"S\", \"type\": \"concrete rectangular wall\", \"thickness\": 0.3, "
      "\"boundaryElementLength\": 0.5, "
      "\"longitudinalRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"barArea\": 0.0002, \"spacing\": 0.2}, "
      "\"transverseRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"barArea\": 0.0002, \"spacing\": 0.2}, "
      "\"longitudinalBoundaryElementRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"numBarsLength\": 3, "
      "\"barArea\": 0.0005}}]}, "
      "\"geometry\": {\"walls\": [");
  for (int s = 0; s < kStories; ++s)
    for (int b = 0; b < kBays; ++b)
      std::fprintf(out,
                   "%s{\"name\": \"W%d_%d\", \"cline\": [\"%d\", \"%d\"], \"floor\": [\"%d\", \"%d\"], "
                   "\"segment\": [{\"section\": \"S\"}]}",
                   (s || b) ? ", " : "", s, b, b + 1, b + 2, s, s + 1);
  std::fprintf(out, "]}}}\n");
  // fclose writes out what is still buffered, so a failure of that last write shows here.
  return std::fclose(out) == 0;
}

struct Figures {
  double seconds = 0.0;
  double peakMiB = 0.0;
  int status = -1;
};

// The first argument must be a path, as execv does not search PATH. The time covers fork, program
// start and the wait for the end.
Figures runChild(const std::vector<std::string>& args) {
  Figures figures;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    // execv wants pointers to non-const characters; they point into args, which outlives the call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Silences the child's standard output, so that it does not mix with the table; its error
    // output stays visible.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without flushing the stdio buffers copied from
    // the parent, which could otherwise print twice.
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  // wait4 returns the usage of this one child, where getrusage would give the maximum over all
  // children waited for so far.
  wait4(pid, &status, 0, &usage);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
  figures.peakMiB = usage.ru_maxrss / 1024.0;
  // A child ended by a signal has no exit code and gets -1, which main treats as a failed run.
  figures.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return figures;
}

// The round trip, run in a child of its own: load the SAM text, dump it.
int roundTrip(const char* in, const char* out) {
  json_error_t error;
  json_t* root = json_load_file(in, 0, &error);
  if (root == nullptr) return 1;
  // The tree is not released afterwards, so the time of freeing it is not part of the figure.
  const int status = json_dump_file(root, out, JSON_PRESERVE_ORDER);
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested first because the benchmark starts itself with these arguments for the second
  // measurement.
  if (argc == 4 && std::strcmp(argv[1], "--round-trip") == 0) return roundTrip(argv[2], argv[3]);
  if (argc < 2) {
    std::fprintf(stderr, "usage: wallmesh_bench <path of wallmesh> [work directory]\n");
    return 2;
  }
  const std::string exe = argv[1];
  const std::string dir = argc > 2 ? argv[2] : "/tmp";
  const std::string bim = dir + "/wallmesh_bench_bim.json", sam = dir + "/wallmesh_bench_sam.json",
                    again = dir + "/wallmesh_bench_again.json";
  if (!writeBuilding(bim)) {
    std::fprintf(stderr, "cannot write %s\n", bim.c_str());
    return 1;
  }
  char self[4096];
  // readlink adds no terminating zero, so one byte is held back for it. The path is needed to
  // start this same program again.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  self[length] = '\0';

  const int repeats = 3;
  Figures mesh, trip;
  // Larger than any real run, so the first run replaces it.
  mesh.seconds = trip.seconds = 1e30;
  for (int i = 0; i < repeats; ++i) {
    const Figures m = runChild({exe, bim, sam, "46", "50", "0.6", "2.0", "0.5", "0.75"});
    // Reads the SAM file that the run above has just written, so the two cannot change places.
    const Figures t = runChild({self, "--round-trip", sam, again});
    if (m.status != 0 || t.status != 0) {
      std::fprintf(stderr, "a run failed (wallmesh %d, round trip %d)\n", m.status, t.status);
      return 1;
    }
    // Keeps the shortest time and the largest peak: runs of 1.2, 1.1 and 1.3 s count as 1.1 s.
    if (m.seconds < mesh.seconds) mesh.seconds = m.seconds;
    if (t.seconds < trip.seconds) trip.seconds = t.seconds;
    if (m.peakMiB > mesh.peakMiB) mesh.peakMiB = m.peakMiB;
    if (t.peakMiB > trip.peakMiB) trip.peakMiB = t.peakMiB;
  }
  json_error_t error;
  // Loaded again only to count nodes and elements, after the measured runs are over.
  json_t* root = json_load_file(sam.c_str(), 0, &error);
  const json_t* model = json_object_get(root, "Structural Analysis Model");
  const json_t* geometry = json_object_get(model, "geometry");
  std::printf("building: %d walls, %zu nodes, %zu elements (best of %d runs)\n", kBays * kStories,
              json_array_size(json_object_get(geometry, "nodes")),
              json_array_size(json_object_get(geometry, "elements")), repeats);
  // The objects taken from root are borrowed, so the counts must be printed before this release.
  json_decref(root);
  std::printf("%-28s %10s %12s\n", "", "wall s", "peak MiB");
  std::printf("%-28s %10.3f %12.1f\n", "wallmesh", mesh.seconds, mesh.peakMiB);
  std::printf("%-28s %10.3f %12.1f\n", "jansson load + dump of SAM", trip.seconds, trip.peakMiB);
  // The targets are only printed; a ratio above them does not change the exit status.
  std::printf("%-28s %10.2f %12.2f   (targets: 1.2 and 1.5 at most)\n", "ratio", mesh.seconds / trip.seconds,
              mesh.peakMiB / trip.peakMiB);
  unlink(bim.c_str());
  unlink(sam.c_str());
  unlink(again.c_str());
  return 0;
}
