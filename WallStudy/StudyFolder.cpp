#include "StudyFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out;
  if (line.find('\t') != std::string::npos) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    return out;
  }
  std::istringstream words(line);
  std::string word;
  while (words >> word) out.push_back(word);
  return out;
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

bool readStudyJobs(const std::string& path, StudyJobs& jobs, std::string& err) {
  jobs = StudyJobs();
  std::ifstream in(path);
  if (!in) {
    err = "cannot be read";
    return false;
  }
  std::string line, header;
  std::vector<std::string> headerNames;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') {
      // The last comment before the first job names the fields.
      if (jobs.jobs.empty()) {
        header = line.substr(1);
        header.erase(0, header.find_first_not_of(" \t"));
      }
      continue;
    }
    if (blank(line)) continue;
    if (jobs.jobs.empty()) headerNames = splitFields(header);
    StudyJob job;
    job.index = jobs.jobs.size() + 1;
    job.line = line;
    std::vector<std::string> fields = splitFields(line);
    job.folder = fields.empty() ? std::string() : fields[0];
    const std::size_t slash = job.folder.rfind('/');
    job.name = slash == std::string::npos ? job.folder : job.folder.substr(slash + 1);
    if (!fields.empty()) fields.erase(fields.begin());
    job.fields = std::move(fields);
    jobs.jobs.push_back(std::move(job));
  }
  if (in.bad()) {
    err = "cannot be read";
    return false;
  }
  // The names of the first job's fields: the header's, else "column <n>"
  // (counted as jobs.txt counts them, the folder first).
  std::size_t count = jobs.jobs.empty() ? 0 : jobs.jobs[0].fields.size();
  for (const StudyJob& job : jobs.jobs) count = std::max(count, job.fields.size());
  static const char* const mesh[] = {"nL", "nH", "beta", "An", "Ap", "Bn"};
  for (std::size_t i = 0; i < count; ++i)
    jobs.names.push_back(i < 6                        ? std::string(mesh[i])
                         : i + 1 < headerNames.size() ? headerNames[i + 1]
                                                      : "column " + std::to_string(i + 2));
  return true;
}

bool readKeyValues(const std::string& path, std::map<std::string, std::string>& values) {
  values.clear();
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool readWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}
