/*
 * Checks XML parsing and resource lookup against text held in memory and files in temporary
 * folders. Malformed text must be refused with an error that begins with the file and line. Files
 * add faults of their own, such as a missing path or a folder. The lookup tests point the shared
 * resource root at a temporary folder and put the old root back afterwards.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace sl {
namespace {

using sl::test::TempFolder;
using sl::test::WriteFile;

struct XmlFaultCase {
  const char* description;
  std::string text;
  std::string errorStart;  // "<file>:<line>: "
  // Without this, gtest would print the raw members of a case, binary bytes included, when it
  // names the parameter.
  friend void PrintTo(const XmlFaultCase& c, std::ostream* os) { *os << c.description; }
};

class XmlFaultTest : public ::testing::TestWithParam<XmlFaultCase> {};

TEST_P(XmlFaultTest, ErrorNamesFileAndLine) {
  pugi::xml_document doc;
  std::string error;
  EXPECT_FALSE(ParseXml(GetParam().text, "skillinfo.xml", doc, error));
  // rfind with position 0 only matches at the very start, so this is a prefix test.
  EXPECT_EQ(error.rfind(GetParam().errorStart, 0), 0u) << error;
  EXPECT_GT(error.size(), GetParam().errorStart.size()) << "no description of the fault";
  EXPECT_FALSE(doc.first_child());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlFaultTest,
    ::testing::Values(
        XmlFaultCase{"Empty", "", "skillinfo.xml:1: "},
        XmlFaultCase{"UnclosedOnLineThree", "<root>\n  <skill id=\"1\"/>\n  <skill id=\"2\">\n",
                     "skillinfo.xml:3: "},
        XmlFaultCase{"MismatchedEnd", "<root>\n<a>\n</b>\n</root>\n", "skillinfo.xml:3: "},
        XmlFaultCase{"BadAttribute", "<root>\n\n<skill id=1/>\n</root>", "skillinfo.xml:3: "},
        XmlFaultCase{"BinaryNoise", std::string("\x00\xff\x01<", 4), "skillinfo.xml:1: "}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(XmlTest, ParsesWellFormedText) {
  pugi::xml_document doc;
  std::string error;
  ASSERT_TRUE(ParseXml("<root><skill id=\"3\"/></root>", "x.xml", doc, error)) << error;
  EXPECT_EQ(doc.child("root").child("skill").attribute("id").as_int(), 3);
}

TEST(XmlTest, LoadXmlFileReportsUnreadablePathsAndLocatedFaults) {
  TempFolder dir;
  pugi::xml_document doc;
  std::string error;
  EXPECT_FALSE(LoadXmlFile(dir / "missing.xml", doc, error));
  EXPECT_EQ(error, dir / "missing.xml" + ": cannot be read");
  EXPECT_FALSE(LoadXmlFile(dir.path(), doc, error));  // a folder is not a file
  EXPECT_EQ(error, dir.path() + ": is a folder, not a file");

  WriteFile(dir / "bad.xml", "<a>\n<b>\n");
  EXPECT_FALSE(LoadXmlFile(dir / "bad.xml", doc, error));
  EXPECT_EQ(error.rfind(dir / "bad.xml:2: ", 0), 0u) << error;

  WriteFile(dir / "good.xml", "<a><b/></a>");
  EXPECT_TRUE(LoadXmlFile(dir / "good.xml", doc, error)) << error;
  EXPECT_TRUE(doc.child("a").child("b"));
}

TEST(XmlTest, LineOfOffsetCountsNewlinesBefore) {
  const std::string text = "ab\ncd\n\nef";
  struct Case {
    std::ptrdiff_t offset;
    int line;
  };
  for (Case c :
       {Case{-5, 1}, Case{0, 1}, Case{2, 1}, Case{3, 2}, Case{6, 3}, Case{7, 4}, Case{1000, 4}}) {
    EXPECT_EQ(LineOfOffset(text, c.offset), c.line) << "offset " << c.offset;
  }
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so later tests would look in a deleted folder if it
    // were not restored.
    saved_ = Resources::Root();
    Resources::SetRoot(dir_.path());
    std::filesystem::create_directory(dir_ / "catalogues");
  }
  void TearDown() override { Resources::SetRoot(saved_); }
  TempFolder dir_;
  std::string saved_;
};

TEST_F(ResourcesTest, FindsCataloguesFirstThenTheRoot) {
  WriteFile(dir_ / "catalogues/skillinfo.xml", "<skills/>");
  WriteFile(dir_ / "skillinfo.xml", "<shadowed/>");
  WriteFile(dir_ / "characterInfo.xml", "<root/>");
  EXPECT_EQ(Resources::PathOf("skillinfo"), dir_ / "catalogues/skillinfo.xml");
  EXPECT_EQ(Resources::LoadText("skillinfo"), "<skills/>");
  EXPECT_EQ(Resources::PathOf("characterInfo"), dir_ / "characterInfo.xml");
  EXPECT_EQ(Resources::LoadText("characterInfo"), "<root/>");
  // Names that already have an extension get no ".xml" added, and a path comes back although
  // neither file exists.
  EXPECT_EQ(Resources::PathOf("stages/one.xml"), dir_ / "stages/one.xml");
  EXPECT_EQ(Resources::PathOf("notes.txt"), dir_ / "notes.txt");
  EXPECT_EQ(Resources::LoadText("charpriceinfo"), std::nullopt);
  std::filesystem::create_directory(dir_ / "folder.xml");
  EXPECT_EQ(Resources::LoadText("folder.xml"), std::nullopt);  // a folder, not a resource
}

}  // namespace
}  // namespace sl
