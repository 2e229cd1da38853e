// Building locations to mesh nodes, and the time series and load patterns of
// one event.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "DocumentChecks.h"
#include "FixedTexts.h"
#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::size;
using tclnum::Num;

int OpenSeesTclBuilder::getNode(int cline, int floor) const {
  const std::size_t count = size(mappingArray);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = element(mappingArray, i);
    if (readInt(member(entry, "cline")) == cline && readInt(member(entry, "floor")) == floor)
      return readInt(member(entry, "node"));
  }
  return -1;
}

bool OpenSeesTclBuilder::getNodeCrdByTag(int tag, double crd[2]) const {
  const NodeXY* node = findNode(tag);
  if (!node) return false;
  crd[0] = node->x;
  crd[1] = node->y;
  return true;
}

namespace {
float distance(double ax, double ay, double bx, double by) {
  return static_cast<float>(std::sqrt(std::pow(bx - ax, 2) + std::pow(by - ay, 2)));
}
}  // namespace

int OpenSeesTclBuilder::findNodesOnStraigntLine(const double a[2], const double b[2],
                                                std::vector<int>& lineNodes) const {
  // Single precision on purpose: the tolerance is sized for it.
  const float length = distance(a[0], a[1], b[0], b[1]);
  int found = 0;
  for (const NodeXY& node : nodeTable) {
    const float x = static_cast<float>(node.x);
    const float y = static_cast<float>(node.y);
    const float dA = distance(a[0], a[1], x, y);
    const float dB = distance(b[0], b[1], x, y);
    const float excess = std::fabs(dA + dB - length);
    if (excess < 0.001) {
      lineNodes.push_back(node.tag);
      ++found;
    }
  }
  return found;
}

bool OpenSeesTclBuilder::readLocationNumber(const json_t* loc, const char* key, const std::string& file,
                                            const std::string& path, int32_t& value) {
  const char* text = requireText(loc, key, file, path);
  if (!text) return false;
  if (!jsonread::leadingInt(text, value)) {
    inputError(file, child(path, key),
               "\"" + std::string(text) + "\" does not begin with a decimal integer that fits 32 bits");
    return false;
  }
  return true;
}

int OpenSeesTclBuilder::requireNode(int cline, int floor, const std::string& file, const std::string& path) {
  const int node = getNode(cline, floor);
  if (node == -1)
    inputError(file, path,
               "the node mapping holds no node at cline " + std::to_string(cline) + " floor " + std::to_string(floor));
  return node;
}

int OpenSeesTclBuilder::resolveLocation(const json_t* loc, const std::string& file, const std::string& path) {
  if (!json_is_object(loc)) {
    inputError(file, path, std::string("expected a location object, got ") + jsonread::kindName(loc));
    return -1;
  }
  int32_t cline = 0;
  int32_t floor = 0;
  const bool haveCline = readLocationNumber(loc, "cline", file, path, cline);
  const bool haveFloor = readLocationNumber(loc, "floor", file, path, floor);
  if (!haveCline || !haveFloor) return -1;
  return requireNode(cline, floor, file, path);
}

int OpenSeesTclBuilder::nodesBetween(int a, int b, const std::string& file, const std::string& path,
                                     std::vector<int>& lineNodes) {
  lineNodes.clear();
  if (a == -1 || b == -1) return -1;
  double crd[2][2];
  const int ends[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    if (!getNodeCrdByTag(ends[k], crd[k])) {
      inputError(file, path, "node " + std::to_string(ends[k]) + " of the node mapping is not a SAM node");
      return -1;
    }
  }
  return findNodesOnStraigntLine(crd[0], crd[1], lineNodes);
}

namespace {

// A comment line must stay one comment: no line end, no backslash that
// could join the next line to it, and no other control byte (Ctrl-Z ends a
// sourced script where it stands).
std::string commentText(const char* name) {
  std::string text = name ? name : "";
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\') c = ' ';
  }
  return text;
}

}  // namespace

void OpenSeesTclBuilder::writeLoadLine(std::ostream& out, LoadKind kind, int node, const char* dof, double value) {
  if (kind == LoadKind::displacement) {
    out << "  sp " << node << " " << dof << " " << Num{value} << "\n";
    eventLoading.constrained.emplace_back(node, std::atoi(dof));
  } else if (kind == LoadKind::force) {
    if (std::strcmp(dof, "1") == 0)
      out << "  load " << node << " " << Num{value} << " 0.0\n";
    else if (std::strcmp(dof, "2") == 0)
      out << "  load " << node << " 0.0 " << Num{value} << "\n";
    else if (std::strcmp(dof, "3") == 0)
      out << "  load " << node << " 0.0 0.0 " << Num{value} << "\n";
  }
}

// The event's loading: its time series, then one pattern per entry of
// "boundaryConditions" and "loads", in that order (only when the event has
// a "boundaryConditions" array).
bool OpenSeesTclBuilder::processEvent(std::ostream& out, const json_t* event, int& patternTag, int& seriesTag) {
  const char* type = requireText(event, "type", docs_.event.file, eventPath);
  if (!isAnalysed(type)) return false;
  eventLoading = EventLoading();
  writeTimeSeries(out, event, seriesTag);
  if (!json_is_array(member(event, "boundaryConditions"))) return true;
  for (const char* list : {"boundaryConditions", "loads"}) {
    const json_t* entries = member(event, list);
    for (std::size_t j = 0; j < size(entries); ++j) {
      writePattern(out, element(entries, j), indexed(child(eventPath, list), j), patternTag);
      ++patternTag;
    }
  }
  return true;
}

void OpenSeesTclBuilder::writeTimeSeries(std::ostream& out, const json_t* event, int& seriesTag) {
  const std::string& file = docs_.event.file;
  seriesTags.clear();
  std::string pathDtPath;  // the dt of the last path series, which the loading steps follow
  const json_t* series = member(event, "timeSeries");
  for (std::size_t i = 0; i < size(series); ++i) {
    const json_t* ts = element(series, i);
    const std::string tsPath = indexed(child(eventPath, "timeSeries"), i);
    const char* tsType = requireText(ts, "type", file, tsPath);
    if (!tsType) continue;
    const bool path_ = std::strcmp(tsType, "PathValue") == 0;
    const bool constant = std::strcmp(tsType, "Constant") == 0;
    const bool linear = std::strcmp(tsType, "Linear") == 0;
    if (!path_ && !constant && !linear) {
      diag_.warning(file, child(tsPath, "type"),
                    "time series type \"" + std::string(tsType) +
                        "\" is not written (only \"PathValue\", \"Constant\" and \"Linear\" are)" +
                        documentchecks::didYouMean(tsType, {"PathValue", "Constant", "Linear"}));
      continue;
    }
    const char* name = requireText(ts, "name", file, tsPath);
    if (path_) {
      const json_t* values = member(ts, "values");
      const std::size_t count = size(values);
      // OpenSees stops at a path of no values.
      if (count == 0) inputError(file, child(tsPath, "values"), "a path series needs at least one point, got none");
      const double dt = readNumber(member(ts, "dt"));
      out << "timeSeries Path " << seriesTag << " -dt " << Num{dt} << " -values { ";
      eventLoading.pathValues.clear();
      for (std::size_t k = 0; k < count; ++k) {
        eventLoading.pathValues.push_back(readNumber(element(element(values, k), 0)));
        out << Num{eventLoading.pathValues.back()} << " ";
      }
      // -useLast: at the time of its last point a path would otherwise
      // already give 0, and the loading ends on that point.
      out << " } -useLast\n"
          << "set nPts " << count << " \n";
      eventLoading.hasPath = true;
      eventLoading.pathDt = dt;
      eventLoading.pathPoints = count;
      pathDtPath = child(tsPath, "dt");
    } else {
      out << (constant ? "timeSeries Constant " : "timeSeries Linear ") << seriesTag << " -factor "
          << Num{readNumber(member(ts, "factor"))} << "\n";
    }
    if (name) seriesTags[name] = seriesTag;
    ++seriesTag;
  }
  if (eventLoading.pathPoints > 1 && !(eventLoading.pathDt > 0.0 && std::isfinite(eventLoading.pathDt)))
    inputError(file, pathDtPath, "the loading steps follow this series: its dt must be a positive number");
}

std::vector<const char*> OpenSeesTclBuilder::readDofs(const json_t* pos, const std::string& posPath, LoadKind kind) {
  const json_t* dofs = member(pos, "dofs");
  std::vector<const char*> texts(size(dofs), nullptr);
  for (std::size_t m = 0; m < texts.size(); ++m) {
    const json_t* dof = element(dofs, m);
    const std::string dofPath = indexed(child(posPath, "dofs"), m);
    const char* text = jsonread::readString(dof);
    if (!text)
      inputError(docs_.event.file, dofPath, std::string("expected a string, got ") + jsonread::kindName(dof));
    else if (kind == LoadKind::displacement && !jsonread::isDecimalInteger(text))
      inputError(docs_.event.file, dofPath, "\"" + std::string(text) + "\" is not a decimal integer");
    else
      texts[m] = text;
  }
  return texts;
}

// One "pattern Plain" block: the comment line with the entry's name, then
// the load lines of its positions. An entry of unknown position kind writes
// the comment alone.
void OpenSeesTclBuilder::writePattern(std::ostream& out, const json_t* entry, const std::string& entryPath,
                                      int patternTag) {
  const std::string& file = docs_.event.file;
  const char* name = requireText(entry, "name", file, entryPath);
  const char* patternType = requireText(entry, "type", file, entryPath);
  const char* seriesName = requireText(entry, "timeSeries", file, entryPath);
  if (!patternType) return;
  // The pattern types a near miss is compared with.
  const std::vector<std::string> typeNames = {"PointForce", "PointDisplacement", "LineForce", "LineDisplacement"};
  LoadKind kind = LoadKind::none;
  if (std::strstr(patternType, "Force"))
    kind = LoadKind::force;
  else if (std::strstr(patternType, "Displacement"))
    kind = LoadKind::displacement;
  else
    std::cout << fixedtext::loadTypeNotFound;
  const bool point = std::strstr(patternType, "Point") != nullptr;
  const bool line = !point && std::strstr(patternType, "Line") != nullptr;
  if (!point && !line) std::cout << fixedtext::positionTypeNotFound;
  const std::string typePath = child(entryPath, "type");
  const std::string typeText = "pattern type \"" + std::string(patternType) + "\" names no ";
  if (!point && !line)
    diag_.warning(file, typePath,
                  typeText + "position kind (it must contain \"Point\" or \"Line\"): the pattern is not written" +
                      documentchecks::didYouMean(patternType, typeNames));
  else if (kind == LoadKind::none)
    diag_.warning(file, typePath,
                  typeText + "load kind (it must contain \"Force\" or \"Displacement\"): its positions load nothing" +
                      documentchecks::didYouMean(patternType, typeNames));

  out << "\n # " << commentText(name) << " \n";
  if (!point && !line) return;
  const int tsTag = seriesName ? patternSeries(seriesName, entryPath) : 0;
  out << "pattern Plain " << patternTag << " " << tsTag << " {\n";
  eventLoading.patterns.push_back(patternTag);
  const json_t* positions = member(entry, "positions");
  for (std::size_t k = 0; k < size(positions); ++k) {
    const std::string posPath = indexed(child(entryPath, "positions"), k);
    if (point)
      writePointLoads(out, element(positions, k), posPath, kind);
    else
      writeLineLoads(out, element(positions, k), posPath, kind);
  }
  out << "}\n";
}

int OpenSeesTclBuilder::patternSeries(const char* seriesName, const std::string& entryPath) {
  const auto found = seriesTags.find(seriesName);
  if (found != seriesTags.end()) return found->second;
  // OpenSees stops at a pattern of no series.
  std::vector<std::string> names;
  for (const auto& written : seriesTags) names.push_back(written.first);
  inputError(docs_.event.file, child(entryPath, "timeSeries"),
             "\"" + std::string(seriesName) + "\" names no time series of this event" +
                 documentchecks::didYouMean(seriesName, names));
  return 0;
}

void OpenSeesTclBuilder::checkImposedDofs(std::vector<const char*>& dofs, const std::vector<int>& nodes,
                                          const std::string& posPath, LoadKind kind) {
  bool any = false;
  int ndf = 0;
  for (int tag : nodes) {
    const NodeXY* node = findNode(tag);
    if (node && (!any || node->ndf < ndf)) ndf = node->ndf;
    any = any || node;
  }
  for (std::size_t m = 0; m < dofs.size(); ++m) {
    if (!dofs[m]) continue;
    int32_t dof = 0;
    // A force line is written for the dof texts "1" to "3" only.
    const bool written =
        kind != LoadKind::force || (std::strlen(dofs[m]) == 1 && dofs[m][0] >= '1' && dofs[m][0] <= '3');
    if (written && jsonread::leadingInt(dofs[m], dof) && dof >= 1 && dof <= ndf) continue;
    inputError(docs_.event.file, indexed(child(posPath, "dofs"), m),
               "\"" + std::string(dofs[m]) + "\" is not a degree of freedom of the loaded nodes (1 to " +
                   std::to_string(ndf) + ")");
    dofs[m] = nullptr;
  }
}

void OpenSeesTclBuilder::checkScales(const json_t* scales, std::size_t dofs, const std::string& posPath) {
  if (!json_is_array(scales) || size(scales) >= dofs) return;
  diag_.warning(docs_.event.file, child(posPath, "scales"),
                std::to_string(size(scales)) + " scales for " + std::to_string(dofs) +
                    " dofs: a dof without its scale reads as 0");
}

void OpenSeesTclBuilder::writePointLoads(std::ostream& out, const json_t* pos, const std::string& posPath,
                                         LoadKind kind) {
  const json_t* scales = member(pos, "scales");
  const int node = resolveLocation(pos, docs_.event.file, posPath);
  std::vector<const char*> dofs = readDofs(pos, posPath, kind);
  if (node == -1) return;
  if (!findNode(node)) {
    inputError(docs_.event.file, posPath, "node " + std::to_string(node) + " of the node mapping is not a SAM node");
    return;
  }
  if (kind != LoadKind::none) checkImposedDofs(dofs, {node}, posPath, kind);
  checkScales(scales, dofs.size(), posPath);
  for (std::size_t m = 0; m < dofs.size(); ++m)
    if (dofs[m]) writeLoadLine(out, kind, node, dofs[m], readNumber(element(scales, m)));
}

// Every node on the segment carries the displacement; a force is shared
// out among them.
void OpenSeesTclBuilder::writeLineLoads(std::ostream& out, const json_t* pos, const std::string& posPath,
                                        LoadKind kind) {
  const std::string& file = docs_.event.file;
  const json_t* scales = member(pos, "scales");
  const int a = resolveLocation(member(pos, "startPoint"), file, child(posPath, "startPoint"));
  const int b = resolveLocation(member(pos, "endPoint"), file, child(posPath, "endPoint"));
  std::vector<const char*> dofs = readDofs(pos, posPath, kind);
  const int found = nodesBetween(a, b, file, posPath, foundNodes);
  if (found <= 0) return;
  if (kind != LoadKind::none) checkImposedDofs(dofs, foundNodes, posPath, kind);
  checkScales(scales, dofs.size(), posPath);
  for (int node : foundNodes) {
    if (node <= 0) break;
    for (std::size_t m = 0; m < dofs.size(); ++m) {
      if (!dofs[m]) continue;
      const double scale = readNumber(element(scales, m));
      writeLoadLine(out, kind, node, dofs[m], kind == LoadKind::force ? scale / found : scale);
    }
  }
}
