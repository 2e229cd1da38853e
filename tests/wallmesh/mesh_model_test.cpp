// In-process tests of the mesh model and its writer: how entries are found
// again or added and named, the exact SAM text of a small model, a document
// that is whole or nothing when jansson runs out of memory, and a model
// builder that meshes the same building twice alike.
#include "ConcreteShearWall.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "MeshModel.h"
#include "SamWriter.h"
#include "bim_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

const std::string kData = TEST_DATA_DIR;

TEST(MeshModel, NodesMergeWithinTheToleranceAndElementsCountFromZero) {
  MeshModel model;
  EXPECT_EQ(1, model.addNode(0.0, 0.0, 0.0));
  EXPECT_EQ(2, model.addNode(1.0, 0.0, 0.0));
  EXPECT_EQ(1, model.addNode(0.5 * kNodeTolerance, 0.0, -0.5 * kNodeTolerance));
  EXPECT_EQ(3, model.addNode(2.0 * kNodeTolerance, 0.0, 0.0));
  // Plan y tells nodes apart though the SAM document holds only x and z.
  EXPECT_EQ(4, model.addNode(0.0, 1.0, 0.0));
  EXPECT_EQ(4u, model.nodes().size());
  EXPECT_EQ(0, model.addElement(1, 2, 3, 4, 7));
  EXPECT_EQ(1, model.addElement(1, 2, 3, 4, 7));
  EXPECT_EQ(4, model.elements()[1].nodes[3]);
}

TEST(MeshModel, MaterialsAreFoundAgainOrAddedUnderTheNextName) {
  MeshModel model;
  ConcreteParameters damage;
  damage.beta = 0.6;
  // Steel01 entries are one sequence; E and fy match within 1e-7.
  EXPECT_EQ(1, model.addSteel01(200000.0, 420.0));
  EXPECT_EQ(1, model.addSteel01(200000.0 + 5e-8, 420.0 - 5e-8));
  EXPECT_EQ(2, model.addSteel01(200000.0, 420.0 + 2e-7));
  EXPECT_EQ(2u, model.uniaxialMaterials().size());
  // Every nD entry draws on one sequence, whatever its kind.
  EXPECT_EQ(1, model.addRebarLayer(1, 90.0));
  EXPECT_EQ(2, model.addRebarLayer(1, 0.0));
  EXPECT_EQ(1, model.addRebarLayer(1, 90.0));
  EXPECT_EQ(3, model.addConcrete(25000.0, 30.0, 0.2, damage));
  const double thicknesses[3] = {0.2, 0.001, 0.002};
  const int32_t materials[3] = {3, 1, 2};
  EXPECT_EQ(4, model.addLayeredConcrete(thicknesses, materials));
  EXPECT_EQ(5, model.addLayeredConcrete(thicknesses, materials));
  EXPECT_EQ(6, model.addRebarLayer(2, 90.0));
  // The concrete entry is added once; a later call changes nothing.
  ConcreteParameters other;
  other.beta = 9.0;
  EXPECT_EQ(3, model.addConcrete(1.0, 2.0, 3.0, other));
  ASSERT_EQ(6u, model.ndMaterials().size());
  EXPECT_EQ(25000.0, model.ndMaterials()[2].E);
  EXPECT_EQ(0.6, model.ndMaterials()[2].damage.beta);
}

/// A model with one entry of every kind the SAM document holds.
MeshModel smallModel() {
  MeshModel model;
  ConcreteParameters damage;
  damage.beta = 0.6;
  damage.An = 2.0;
  damage.Ap = 0.5;
  damage.Bn = 0.75;
  model.addNode(0.0, 0.0, 0.0);
  model.addNode(0.1, 0.0, 0.0);
  model.addNode(0.1, 0.0, 0.25);
  model.addNode(0.0, 0.0, 0.25);
  const int32_t steel = model.addSteel01(200000.0, 420.0);
  const int32_t rebar = model.addRebarLayer(steel, 90.0);
  const int32_t concrete = model.addConcrete(25000.0, 30.0, 0.2, damage);
  const double thicknesses[3] = {0.1982, 0.001, 0.0008};
  const int32_t materials[3] = {concrete, rebar, rebar};
  const int32_t layered = model.addLayeredConcrete(thicknesses, materials);
  model.addElement(1, 2, 3, 4, layered);
  model.addNodeMapping(1, 0, 1);
  model.addNodeMapping(2, 1, 3);
  return model;
}

const char* const kSmallModelText =
    "{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [{\"name\": 1, \"ndf\": 2, \"crd\": [0.0, 0.0]}, "
    "{\"name\": 2, \"ndf\": 2, \"crd\": [0.10000000000000001, 0.0]}, {\"name\": 3, \"ndf\": 2, \"crd\": "
    "[0.10000000000000001, 0.25]}, {\"name\": 4, \"ndf\": 2, \"crd\": [0.0, 0.25]}], \"elements\": [{\"name\": 0, "
    "\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": 3}]}, \"properties\": {\"uniaxialMaterials\": "
    "[{\"name\": 1, \"type\": \"Steel01\", \"E\": 200000.0, \"fy\": 420.0, \"b\": 0.01}], \"ndMaterials\": "
    "[{\"material\": 1, \"angle\": 90.0, \"name\": 1, \"type\": \"PlaneStressRebar\"}, {\"name\": 2, \"type\": "
    "\"Concrete\", \"E\": 25000.0, \"fpc\": 30.0, \"nu\": 0.20000000000000001, \"beta\": 0.59999999999999998, "
    "\"Ap\": 0.5, \"An\": 2.0, \"Bn\": 0.75}, {\"name\": 3, \"type\": \"LayeredConcrete\", \"layers\": "
    "[{\"thickness\": 0.19819999999999999, \"material\": 2}, {\"thickness\": 0.001, \"material\": 1}, "
    "{\"thickness\": 0.00080000000000000004, \"material\": 1}]}], \"sections\": [], \"crdTransformations\": []}, "
    "\"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 1}, {\"cline\": 2, \"floor\": 1, \"node\": 3}]}}";

TEST(SamWriter, WritesEveryKindOfEntryInTheDocumentForm) {
  const jsonread::JsonPtr sam = writeSAM(smallModel());
  ASSERT_TRUE(sam);
  EXPECT_EQ(kSmallModelText, jsonDumpText(sam.get()));
}

TEST(SamWriter, EmptyModelHasEveryArray) {
  const jsonread::JsonPtr sam = writeSAM(MeshModel());
  ASSERT_TRUE(sam);
  EXPECT_EQ(
      "{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [], \"elements\": []}, \"properties\": "
      "{\"uniaxialMaterials\": [], \"ndMaterials\": [], \"sections\": [], \"crdTransformations\": []}, "
      "\"nodeMapping\": []}}",
      jsonDumpText(sam.get()));
}

// jansson's allocations fail from the limit-th on.
long allocationsLeft = -1;
void* limitedMalloc(size_t size) {
  if (allocationsLeft == 0) return nullptr;
  if (allocationsLeft > 0) --allocationsLeft;
  return std::malloc(size);
}

// Every allocation that may fail, failing in turn: the writer gives the
// whole document or none (and, under the sanitizers, leaks nothing).
TEST(SamWriter, OutOfMemoryGivesNoDocument) {
  const MeshModel model = smallModel();
  json_malloc_t savedMalloc = nullptr;
  json_free_t savedFree = nullptr;
  json_get_alloc_funcs(&savedMalloc, &savedFree);
  json_set_alloc_funcs(limitedMalloc, std::free);
  long limit = 0;
  jsonread::JsonPtr sam;
  for (; limit < 10000 && !sam; ++limit) {
    allocationsLeft = limit;
    sam = writeSAM(model);
  }
  allocationsLeft = -1;
  json_set_alloc_funcs(savedMalloc, savedFree);
  ASSERT_TRUE(sam);
  EXPECT_GT(limit, 40);  // the document was refused at every earlier failure
  EXPECT_EQ(kSmallModelText, jsonDumpText(sam.get()));
}

std::string buildText(ConcreteShearWall& model, int32_t nL, int32_t nH) {
  MeshRequest request;
  request.nL = nL;
  request.nH = nH;
  const jsonread::JsonPtr sam = model.buildSAM(request);
  return sam ? jsonDumpText(sam.get()) : std::string();
}

// What was read stays as it was: a second mesh of the same model has the
// concrete entry and every name of the first.
TEST(ConcreteShearWall, MeshesTheSameBuildingTwiceAlike) {
  const BimFixture document(kData + "/golden/shared_materials/bim.json");
  std::ostringstream err;
  Diagnostics diag(err);
  ConcreteShearWall model(diag);
  model.initConcrete(0.6, 2.0, 0.5, 0.75);
  ASSERT_TRUE(model.readBIM(document.json(), "bim.json"));
  const std::string first = buildText(model, 1, 1);
  EXPECT_NE(std::string::npos, first.find("\"type\": \"Concrete\", \"E\""));
  EXPECT_EQ(first, buildText(model, 1, 1));
  EXPECT_NE(first, buildText(model, 2, 1));
  EXPECT_EQ(first, buildText(model, 1, 1));
}

}  // namespace
