// Loading a document: the one message form of an unreadable document, the
// same for every kind and both kinds of model.

#include <gtest/gtest.h>

#include "JsonRead.h"
#include "TestSupport.h"

TEST(JsonRead, LoadFileNamesThePlaceAndTheKindOfAnUnreadableDocument) {
  const std::string dir = testsupport::scratchDir("jsonread_load");
  const std::string bad = testsupport::data("bad.json");
  const std::string missing = dir + "/missing.json";
  const std::string empty = dir + "/empty.json";
  testsupport::writeFile(empty, "");
  struct Case {
    std::string path;
    const char* kind;
    std::string message;
  };
  const Case cases[] = {
      {bad, "BIM", bad + ":2:16: string or '}' expected near ']' (BIM document)"},
      {bad, "EDP", bad + ":2:16: string or '}' expected near ']' (EDP document)"},
      {missing, "EVENT", missing + ": unable to open " + missing + ": No such file or directory (EVENT document)"},
      {empty, "SAM", empty + ":1:0: '[' or '{' expected near end of file (SAM document)"},
  };
  for (const Case& c : cases) {
    std::string err = "left over";
    Document doc;
    EXPECT_FALSE(loadDocument(c.path, c.kind, &doc, &err)) << c.path;
    EXPECT_EQ(doc.root, nullptr) << c.path;
    EXPECT_EQ(err, c.message);
  }
  std::string err = "kept";
  Document good;
  EXPECT_TRUE(loadDocument(testsupport::data("small/edp.json"), "EDP", &good, &err));
  EXPECT_NE(good.root, nullptr);
  EXPECT_EQ(good.file, testsupport::data("small/edp.json"));
  EXPECT_EQ(err, "kept");
}
