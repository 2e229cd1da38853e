// Benchmark of a study's summary: writes a study folder of JOBS jobs as
// study-job.sh leaves them (jobs.txt, and per job its job.txt and a
// results.json of a cyclic event and a time-history one), then reads it
// and draws summary.svg in this process, and prints the time of each part,
// the size of the picture, its panels and its marks. summary_bench.sh runs
// wallstudy itself on the same folder for its time and memory.
//
// The parameters of the jobs: nL from 1 to 10 and beta from 0.5 to 1 on a
// grid, fpc drawn from 3 to 8 (a sampled parameter: its values spread over
// the whole x axis) and a ground motion by name; with "order" only the
// name differs, so that the panels are drawn against the jobs in order,
// every job at an x of its own. One job in 25 fails.
//
//   summary_bench OUT JOBS [order]

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StudyFolder.h"
#include "Summary.h"
#include "SummaryPicture.h"

namespace {

// The same numbers on every run: a linear congruential generator, in [0, 1).
struct Random {
  unsigned long long state = 12345;
  double next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// A response at a position: its history of four steps, peak, max and min.
std::string position(const std::string& floor, const std::string& dof, const std::string& path,
                     const std::string& units, const std::vector<double>& history) {
  std::size_t hi = 0, lo = 0, peak = 0;
  std::string h;
  for (std::size_t i = 0; i < history.size(); ++i) {
    if (history[i] > history[hi]) hi = i;
    if (history[i] < history[lo]) lo = i;
    if (std::fabs(history[i]) > std::fabs(history[peak])) peak = i;
    h += (i ? ", " : "") + num(history[i]);
  }
  auto at = [&](std::size_t i) {
    return "{\"value\": " + num(history[i]) + ", \"step\": " + std::to_string(i + 1) + "}";
  };
  return "{\"position\": {\"floor\": \"" + floor + "\", \"dof\": \"" + dof + "\"}, \"path\": \"" + path +
         "\", \"units\": \"" + units + "\", \"history\": [" + h + "], \"peak\": " + at(peak) + ", \"max\": " + at(hi) +
         ", \"min\": " + at(lo) + "}";
}

std::string convergence(int steps, bool failed) {
  return "{\"firstTry\": " + std::to_string(failed ? steps - 1 : steps) +
         ", \"ladder\": 0, \"loose\": 0, \"failed\": " + (failed ? "1" : "0") +
         ", \"ladderSteps\": [], \"looseSteps\": [], \"failedSteps\": [" + (failed ? std::to_string(steps) : "") + "]}";
}

// results.json of a job whose roof moves drift (in) at most, its stories
// drifting as much over a period, failed or not.
std::string results(double drift, double shear, double period, double u, bool failed) {
  const std::vector<double> roof = {drift * 0.3, -drift * (0.6 + 0.2 * u), drift, -drift * 0.2};
  const std::vector<double> base = {-shear * 0.3, shear * (0.6 + 0.2 * u), -shear, shear * 0.2};
  const std::vector<double> accel = {10 * drift, -20 * drift * (1 + u), 5 * drift, 1, 0};
  const std::string p0 = "EngineeringDemandParameters[0].responses[";
  return "{\"manifest\": \"model.tcl.recorders.json\", \"runDirectory\": \".\", "
         "\"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"sec\"}, \"events\": [\n"
         "{\"name\": \"cyclic\", \"index\": 0, \"steps\": 4, \"expectedSteps\": 4, \"complete\": true, "
         "\"stepLog\": \"steps.0.log\", \"scriptEnded\": true, \"gravity\": \"first\", \"convergence\": " +
         convergence(4, false) +
         ", \"responses\": [\n"
         "{\"type\": \"FloorDisplacement\", \"loadName\": \"roof\", \"quantity\": \"disp\", \"dof\": 1, "
         "\"positions\": [" +
         position("3", "1", p0 + "0].positions[0]", "in", roof) +
         "]},\n"
         "{\"type\": \"FloorForce\", \"loadName\": \"base\", \"quantity\": \"reaction\", \"dof\": 1, \"positions\": [" +
         position("0", "1", p0 + "1].positions[0]", "kip", base) + ", " +
         position("0", "2", p0 + "1].positions[1]", "kip", {800, 800, 800, 800}) +
         "]}]},\n"
         "{\"name\": \"quake\", \"index\": 1, \"steps\": 5, \"expectedSteps\": 5, \"complete\": " +
         (failed ? "false" : "true") +
         ", \"stepLog\": \"steps.1.log\", \"scriptEnded\": true, \"convergence\": " + convergence(5, failed) +
         ", \"analysis\": \"transient\", \"timeHistory\": {\"periods\": [" + num(period) + ", " + num(period / 3) +
         "], \"stories\": [{\"story\": 1, \"peakDrift\": {\"value\": " + num(drift / 300) +
         ", \"step\": 2}, \"residualDrift\": " + num(drift * (u - 0.5) / 3000) +
         "}], \"floors\": [{\"floor\": 1, \"peakAcceleration\": {\"value\": " + num(100 * drift) +
         ", \"g\": " + num(drift / 4) + ", \"step\": 2}}], \"peakBaseShear\": {\"value\": " + num(-shear) +
         ", \"step\": 2}}, \"responses\": [\n"
         "{\"type\": \"FloorAcceleration\", \"loadName\": \"roof\", \"quantity\": \"accel\", \"dof\": 1, "
         "\"positions\": [" +
         position("3", "1", "EngineeringDemandParameters[1].responses[0].positions[0]", "in/s^2", accel) + "]}]}]}\n";
}

bool writeText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

bool writeStudy(const std::string& out, std::size_t n, bool order) {
  mkdir(out.c_str(), 0777);
  std::string jobs = "# Written by summary_bench\n# folder\tnL\tnH\tbeta\tAn\tAp\tBn\tfpc\tmotion\n";
  Random random;
  for (std::size_t r = 0; r < n; ++r) {
    const std::string name = "job-" + std::to_string(r + 1);
    const int nL = order ? 5 : static_cast<int>(r % 10) + 1;
    const double beta = order ? 0.7 : 0.5 + 0.1 * static_cast<double>((r / 10) % 6);
    const double fpc = order ? 5.0 : 3 + 5 * random.next();
    const double u = random.next();
    const bool failed = r % 25 == 7;
    const std::string row = name + "\t" + std::to_string(nL) + "\t0\t" + num(beta) + "\t2.0\t0.5\t0.75\t" + num(fpc) +
                            "\tgm-" + std::to_string(r % 97);
    jobs += row + "\n";
    const std::string dir = out + "/" + name;
    mkdir(dir.c_str(), 0777);
    const double drift = 0.4 * nL * beta * std::sqrt(5 / fpc) * (0.8 + 0.4 * u);
    const std::string record =
        "job=" + name + "\nindex=" + std::to_string(r + 1) + "\nhost=node" + std::to_string(r % 16) + "\nrow=" + row +
        "\nanalysis=run\nfailed=\nopensees=" + (failed ? "1" : "0") + "\nwallresults=0\nseconds=" + num(3 + 2 * u) +
        "\nerror=" + (failed ? "analysis failed to converge at step 5 of 5" : "end of the run") +
        "\nstate=done\nverdict=" + (failed ? "failed" : "finished") + "\n";
    if (!writeText(dir + "/job.txt", record) ||
        !writeText(dir + "/results.json", results(drift, 150 * drift * std::sqrt(fpc), 0.1 * nL, u, failed)))
      return false;
  }
  return writeText(out + "/jobs.txt", jobs) && writeText(out + "/study.env", "opensees=OpenSees\n");
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "order")) {
    std::fprintf(stderr, "usage: summary_bench OUT JOBS [order]\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::size_t n = std::strtoul(argv[2], nullptr, 10);
  auto start = std::chrono::steady_clock::now();
  if (!writeStudy(out, n, argc == 4)) {
    std::fprintf(stderr, "summary_bench: error: %s: cannot be written\n", out.c_str());
    return 1;
  }
  std::printf("study of %zu jobs%s written to %s in %.1f s\n", n, argc == 4 ? " (jobs in order)" : "", out.c_str(),
              seconds(start));
  StudyJobs jobs;
  std::string err;
  start = std::chrono::steady_clock::now();
  if (!readStudyJobs(out + "/jobs.txt", jobs, err)) {
    std::fprintf(stderr, "summary_bench: error: %s/jobs.txt: %s\n", out.c_str(), err.c_str());
    return 1;
  }
  std::vector<JobSummary> summaries;
  readStudy(out, jobs, true, summaries);
  const SummaryTable table = summaryTable(jobs, summaries);
  const double read = seconds(start);
  start = std::chrono::steady_clock::now();
  const std::string svg = summaryPicture(jobs, summaries, table);
  const double draw = seconds(start);
  std::printf("read and tabled in %.2f s; summary.svg drawn in %.3f s: %zu bytes, %zu panels, %zu marks\n", read, draw,
              svg.size(), count(svg, "<g class=\"panel\""), count(svg, "<circle"));
  return 0;
}
