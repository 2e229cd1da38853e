// Node, element and material lines of the continuum script.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "TestSupport.h"

namespace {

// The lines one writer makes of a model, and the faults it records.
std::string nodesOf(const std::string& model) {
  testsupport::SmallJob job;
  job.model(model);
  ContinuumReader reader = job.reader();
  std::ostringstream out;
  scriptwriter::writeNodes(out, reader.readModel());
  return out.str();
}

std::string elementsOf(const std::string& model, std::vector<std::string>& errors) {
  testsupport::SmallJob job;
  job.model(model);
  ContinuumReader reader = job.reader();
  std::ostringstream out;
  scriptwriter::writeElements(out, reader.readModel());
  errors = reader.diagnostics().errors();
  return out.str();
}

std::string materialsOf(const std::string& model, std::vector<std::string>& errors) {
  testsupport::SmallJob job;
  job.model(model);
  ContinuumReader reader = job.reader();
  std::ostringstream out;
  scriptwriter::writeMaterials(out, reader.readModel());
  errors = reader.diagnostics().errors();
  return out.str();
}

std::string materialsOf(const std::string& model) {
  std::vector<std::string> errors;
  return materialsOf(model, errors);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string w; in >> w;) result.push_back(w);
  return result;
}

}  // namespace

TEST(NodeLines, ModelLineBeforeEachChangeOfNdmOrNdf) {
  EXPECT_EQ(nodesOf(R"({"geometry": {"nodes": [
      {"name": 1, "ndf": 2, "crd": [0.0, 0.0]},
      {"name": 2, "ndf": 2, "crd": [1500000.0, 0.00001], "mass": 0.5},
      {"name": 3, "ndf": 3, "crd": [1, 2, -0.0]},
      {"name": 4, "ndf": 2, "crd": [0.25, 3]},
      {"name": 5, "ndf": 2, "crd": [0.25, 3], "mass": [1]}]}})"),
            "model BasicBuilder -ndm 2 -ndf 2\n"
            "node 1 0 0 \n"
            "node 2 1.5e+06 1e-05 -mass 0.5 0.5 \n"
            "model BasicBuilder -ndm 3 -ndf 3\n"
            "node 3 1 2 -0 \n"
            "model BasicBuilder -ndm 2 -ndf 2\n"
            "node 4 0.25 3 \n"
            "node 5 0.25 3 -mass 0 0 \n");
}

TEST(NodeLines, MissingMembersAndEmptyModels) {
  // No crd and no ndf equal the reset values: no model line.
  EXPECT_EQ(nodesOf(R"({"geometry": {"nodes": [{"name": 1.0}, {"name": 2, "mass": 1}]}})"), "node 0 \nnode 2 -mass \n");
  EXPECT_EQ(nodesOf(R"({"geometry": {"nodes": []}})"), "");
  EXPECT_EQ(nodesOf(R"({})"), "");
}

TEST(ElementLines, QuadAndSpringsAsWritten) {
  std::vector<std::string> errors;
  EXPECT_EQ(elementsOf(R"({"geometry": {"elements": [
      {"name": 12, "type": "FourNodeQuad", "nodes": [1, 2, 5, 4], "material": 7},
      {"name": 3, "type": "shear_beam", "nodes": [1, 2], "uniaxial_material": 3},
      {"name": 3, "type": "shear_beam2d", "nodes": [1, 2], "uniaxial_material": 3},
      {"name": 4, "type": "Truss", "nodes": [1, 2]},
      {"name": 5, "type": "FourNodeQuad", "nodes": [1, 9876543210123]}]}})",
                       errors),
            "element quad 12 1 2 5 4 1 PlaneStress 7\n"
            "element zeroLength 3 1 2 -mat 3 -dir 1 \n"
            "element zeroLength 3 1 2 -mat 3 3 -dir 1 2\n"
            "element quad 5 1 9876543210123 1 PlaneStress 0\n"
            "\n");
  EXPECT_TRUE(errors.empty());
}

TEST(ElementLines, ElementWithoutTextTypeIsAnInputError) {
  std::vector<std::string> errors;
  EXPECT_EQ(elementsOf(R"({"geometry": {"elements": [
      {"name": 1, "nodes": [1, 2, 3, 4]},
      {"name": 2, "type": 4, "nodes": [1, 2, 3, 4]},
      {"name": 3, "type": "FourNodeQuad", "nodes": [1, 2, 3, 4], "material": 1}]}})",
                       errors),
            "element quad 3 1 2 3 4 1 PlaneStress 1\n\n");
  EXPECT_EQ(errors, (std::vector<std::string>{"sam.json: geometry.elements[0].type: required string is missing",
                                              "sam.json: geometry.elements[1].type: expected a string, got integer"}));
}

TEST(MaterialLines, WallmeshMaterialsAndTheConcreteBlock) {
  EXPECT_EQ(materialsOf(R"({"properties": {
      "uniaxialMaterials": [{"name": 1, "type": "Steel01", "E": 29000, "fy": 60, "b": 0.01}],
      "ndMaterials": [
        {"material": 1, "angle": 90.0, "name": 1, "type": "PlaneStressRebar"},
        {"name": 3, "type": "Concrete", "E": 25000.0, "fpc": 30.0, "nu": 0.3,
         "beta": 0.6, "Ap": 0.5, "An": 2.0, "Bn": 0.75},
        {"name": 4, "type": "LayeredConcrete", "layers": [
          {"thickness": 0.19820000000000002, "material": 3},
          {"thickness": 0.001, "material": 1}]},
        {"name": 5, "type": "LayeredConcrete", "layers": []},
        {"name": 6, "type": "ElasticIsotropic"}]}})"),
            "uniaxialMaterial Steel01 1 60 29000 0.01 \n"
            "nDMaterial PlaneStressRebarMaterial 1 1 90 \n"
            "set E 25000;# ksi \n"
            "set nu 0.2 \n"
            "set fc [expr 30*0.7] ;# ksi \n"
            "set ft [expr $fc*0.25] ;# ksi \n"
            "set beta 0.6  \n"
            "set Ap 0.5 \n"
            "set An 2 \n"
            "set Bn 0.75 \n"
            "set outPutFileName resultsOpenSees.out \n"
            "nDMaterial PlasticDamageConcretePlaneStress 3 $E $nu $ft $fc $beta $Ap $An $Bn ;# concrete \n"
            "nDMaterial PlaneStressLayeredMaterial 4 2 3 0.1982 1 0.001  \n"
            "nDMaterial PlaneStressLayeredMaterial 5 0  \n"
            "\n");
  EXPECT_EQ(materialsOf(R"({})"), "\n");
}

TEST(MaterialLines, HystereticSpringNumbers) {
  EXPECT_EQ(materialsOf(R"({"properties": {"uniaxialMaterials": [
      {"name": 5, "type": "shear", "K0": 100.0, "Sy": 2.0, "eta": 0.1, "gamma": 0.5,
       "alpha": 1.2, "beta": 0.8, "a_k": 0.3, "C": 1.0, "omega": 2.0}]}})"),
            "uniaxialMaterial Hysteretic 5 2 0.02 2.4 0.06 2.4 1 -1.6 -0.016 -1.92 -0.048 -1.92 -1 "
            "0.5 0.5 0 0 0.3\n\n");
}

TEST(MaterialLines, HystereticThresholdsAndDefaults) {
  // Positions of the numbers after "uniaxialMaterial Hysteretic tag".
  struct Case {
    const char* record;
    const char* yp;
    const char* e2p;
    const char* e3p;
    const char* e2n;
    const char* e3n;
  };
  const Case cases[] = {
      // alpha 1 makes e2p = Sy/K0 and e2n = -beta*Sy/K0.
      {R"("K0": 1.0, "Sy": 1.0, "eta": 1.0, "alpha": 1.0, "beta": 1.0)", "1", "1", "10", "-1", "-10"},
      {R"("K0": 1.0, "Sy": 0.999, "eta": 1.0, "alpha": 1.0, "beta": 0.5)", "0.999", "0.999", "1", "-0.4995", "-1"},
      // K0 0.0 becomes 1e-6.
      {R"("K0": 0.0, "Sy": 2.0, "eta": 1.0, "alpha": 1.0, "beta": 0.0)", "2e+06", "2e+06", "2e+07", "-0", "-1"},
      // Integers read as 0.0: everything but the replaced K0 and eta is 0.
      {R"("K0": 100, "Sy": 2, "eta": 1, "alpha": 1, "beta": 1)", "0", "0", "1", "-0", "-1"},
  };
  for (const Case& c : cases) {
    const std::string text = materialsOf(
        std::string(R"({"properties": {"uniaxialMaterials": [{"name": 1, "type": "shear", )") + c.record + "}]}}");
    const std::vector<std::string> w = words(text.substr(0, text.find('\n')));
    ASSERT_EQ(w.size(), 20u) << text;
    EXPECT_EQ(w[4], c.yp) << c.record;
    EXPECT_EQ(w[6], c.e2p) << c.record;
    EXPECT_EQ(w[8], c.e3p) << c.record;
    EXPECT_EQ(w[12], c.e2n) << c.record;
    EXPECT_EQ(w[14], c.e3n) << c.record;
  }
}

TEST(MaterialLines, RecordWithoutTextTypeIsAnInputError) {
  std::vector<std::string> errors;
  EXPECT_EQ(materialsOf(R"({"properties": {"uniaxialMaterials": [{"name": 1}],
      "ndMaterials": [{"name": 2, "type": null}]}})",
                        errors),
            "\n");
  EXPECT_EQ(errors,
            (std::vector<std::string>{"sam.json: properties.uniaxialMaterials[0].type: required string is missing",
                                      "sam.json: properties.ndMaterials[0].type: expected a string, got null"}));
}
