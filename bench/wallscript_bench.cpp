// Benchmark of wallscript on a large continuum model: writes a SAM document
// of one wall meshed into a grid of about 250,000 nodes (with its BIM, EVENT
// and EDP documents: line loads along the base and the top, floor
// recorders), then runs wallscript on it and, for comparison, a plain
// jansson load of the same SAM document, in pairs. Prints the CPU time (user
// and system), wall time and peak memory of each pair, and the medians of
// the CPU times and of their ratios: the figure that tells whether
// wallscript costs more than reading its largest document.
//
//   wallscript_bench path/to/wallscript [work-directory] [nodes-per-side] [pairs]

#include <jansson.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Measure {
  double seconds = 0.0;
  double cpu = 0.0;  ///< user and system time of the child
  long peakKiB = 0;
  int status = -1;
};

// Runs child() in a forked process; wall time and its peak resident size.
template <class F>
Measure measure(F child) {
  std::fflush(stdout);  // else the child writes the parent's buffered lines again
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  m.peakKiB = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

bool writeSam(const std::string& path, int n) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const double h = 0.01;                                   // element size, model units
  auto tag = [n](int i, int j) { return j * n + i + 1; };  // x fastest, from 1
  std::fputs("{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [", f);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      std::fprintf(f, "%s{\"name\": %d, \"ndf\": 2, \"crd\": [%.17g, %.17g]}", (i || j) ? ", " : "", tag(i, j), i * h,
                   j * h);
  std::fputs("], \"elements\": [", f);
  int ele = 0;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j, ++ele)
      std::fprintf(f, "%s{\"name\": %d, \"type\": \"FourNodeQuad\", \"nodes\": [%d, %d, %d, %d], \"material\": 4}",
                   ele ? ", " : "", ele, tag(i, j), tag(i + 1, j), tag(i + 1, j + 1), tag(i, j + 1));
  std::fputs(
      "]}, \"properties\": {\"uniaxialMaterials\": [{\"name\": 1, \"type\": \"Steel01\", \"E\": 200000.0, "
      "\"fy\": 420.0, \"b\": 0.01}], \"ndMaterials\": [{\"material\": 1, \"angle\": 90.0, \"name\": 1, "
      "\"type\": \"PlaneStressRebar\"}, {\"material\": 1, \"angle\": 0.0, \"name\": 2, \"type\": "
      "\"PlaneStressRebar\"}, {\"name\": 3, \"type\": \"Concrete\", \"E\": 25000.0, \"fpc\": 30.0, \"nu\": "
      "0.20000000000000001, \"beta\": 0.6, \"Ap\": 0.5, \"An\": 2.0, \"Bn\": 0.75}, {\"name\": 4, \"type\": "
      "\"LayeredConcrete\", \"layers\": [{\"thickness\": 0.19800000000000001, \"material\": 3}, "
      "{\"thickness\": 0.001, \"material\": 1}, {\"thickness\": 0.001, \"material\": 2}]}], \"sections\": [], "
      "\"crdTransformations\": []}, ",
      f);
  std::fprintf(
      f,
      "\"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": %d}, {\"cline\": 1, \"floor\": 1, \"node\": %d}, "
      "{\"cline\": 2, \"floor\": 0, \"node\": %d}, {\"cline\": 2, \"floor\": 1, \"node\": %d}]}}",
      tag(0, 0), tag(0, n - 1), tag(n - 1, 0), tag(n - 1, n - 1));
  return std::fclose(f) == 0;
}

bool writeText(const std::string& path, const char* text) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fputs(text, f);
  return std::fclose(f) == 0;
}

const char* const bim = R"({"GeneralInformation": {"volume": 5.0}})";

const char* const event = R"({"Events": [{"name": "cyclic", "type": "Cyclic",
  "timeSeries": [{"type": "PathValue", "name": "path", "dt": 1.0, "values": [[0.0], [0.001], [0.0], [-0.001], [0.0]]},
                 {"type": "Constant", "name": "gravity", "factor": 1.0}],
  "boundaryConditions": [{"name": "base", "type": "LineDisplacement", "timeSeries": "gravity",
    "positions": [{"startPoint": {"cline": "1", "floor": "0"}, "endPoint": {"cline": "2", "floor": "0"},
                   "dofs": ["1", "2"], "scales": [0.0, 0.0]}]}],
  "loads": [
    {"name": "gravity", "type": "LineForce", "timeSeries": "gravity",
     "positions": [{"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "2", "floor": "1"},
                    "dofs": ["2"], "scales": [-1000.0]}]},
    {"name": "push", "type": "LineDisplacement", "timeSeries": "path",
     "positions": [{"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "2", "floor": "1"},
                    "dofs": ["1"], "scales": [1.0]}]}]}]})";

const char* const edp = R"({"EngineeringDemandParameters": [{"name": "cyclic", "responses": [
  {"type": "FloorDisplacement", "loadName": "push", "positions": [{"floor": "1", "dof": "1"}]},
  {"type": "FloorForce", "loadName": "base", "positions": [{"floor": "0", "dof": "1"}]}]}]})";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wallscript_bench path/to/wallscript [work-directory] [nodes-per-side]\n");
    return 2;
  }
  const std::string exe = argv[1];
  const std::string dir = argc > 2 ? argv[2] : ".";
  const int n = argc > 3 ? std::atoi(argv[3]) : 500;
  const int pairs = argc > 4 && std::atoi(argv[4]) > 0 ? std::atoi(argv[4]) : 5;
  const std::string sam = dir + "/bench_sam.json";
  if (!writeSam(sam, n) || !writeText(dir + "/bench_bim.json", bim) || !writeText(dir + "/bench_event.json", event) ||
      !writeText(dir + "/bench_edp.json", edp)) {
    std::fprintf(stderr, "wallscript_bench: cannot write the documents in %s\n", dir.c_str());
    return 1;
  }

  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
  };
  std::printf("model: %d nodes, %d elements\n", n * n, (n - 1) * (n - 1));
  std::printf("pair  load cpu  wallscript cpu  ratio   load wall  wallscript wall  peak KiB load / wallscript\n");
  std::vector<double> loadCpu, scriptCpu, ratio;
  for (int pair = 1; pair <= pairs; ++pair) {
    const Measure load = measure([&] {
      json_error_t error;
      json_t* root = json_load_file(sam.c_str(), 0, &error);
      return root ? 0 : 1;
    });
    const Measure script = measure([&] {
      if (!std::freopen("/dev/null", "w", stdout)) return 1;
      const std::string out = dir + "/bench_model.tcl";
      execl(exe.c_str(), exe.c_str(), (dir + "/bench_bim.json").c_str(), sam.c_str(),
            (dir + "/bench_event.json").c_str(), (dir + "/bench_edp.json").c_str(), out.c_str(),
            static_cast<char*>(nullptr));
      return 127;
    });
    if (load.status != 0 || script.status != 0) {
      std::fprintf(stderr, "wallscript_bench: load status %d, wallscript status %d\n", load.status, script.status);
      return 1;
    }
    loadCpu.push_back(load.cpu);
    scriptCpu.push_back(script.cpu);
    ratio.push_back(script.cpu / load.cpu);
    std::printf("%4d  %6.3f s  %12.3f s  %5.2f x  %7.3f s  %13.3f s  %9ld / %ld\n", pair, load.cpu, script.cpu,
                ratio.back(), load.seconds, script.seconds, load.peakKiB, script.peakKiB);
  }
  std::printf("median CPU: load %.3f s, wallscript %.3f s; median ratio wallscript / load: %.2f x\n", median(loadCpu),
              median(scriptCpu), median(ratio));
  return 0;
}
