// The AI tuning record: Save then Load gives the same values, absent fields read 0, bad files
// give nothing, and the shipped catalogues hold usable values.
#include "ai/ai_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "support/saved_world.h"

namespace sl::test {
namespace {

// Sends the tuning record through its text form and back: awkward values are saved to a temporary
// folder, loaded by catalogue name and compared as a whole record, while hand-written text covers
// absent fields and rejected input. The fixture points the resource root at that folder before
// each test, so Load finds what Save has just written. The test of the shipped catalogues has to
// put the real root back before it loads anything.
class AiInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Resources::SetRoot(folder.path());
  }
  void TearDown() override {
    Resources::SetRoot(shipped);
    Log::SetEcho(true);
  }
  TempFolder folder;
  // Initialised while the fixture is being constructed, before SetUp moves the root, so it keeps
  // the root that TearDown must restore.
  const std::string shipped = Resources::Root();
};

AIInfo Awkward() {
  AIInfo a;
  float v = 0.1f;
  for (const AIInfoField& f : AIInfoFields()) {
    if (f.decimal) a.*f.decimal = v;
    // The first values are 0.1, then -0.357, then about 1.334. The step also runs for whole-number
    // fields, which take no value from it.
    v = v * -3.7f + 0.013f;  // every field different, signs mixed, no short decimals
  }
  // These three replace the loop's values with harder ones: a decimal that six fixed places would
  // print as zero, one with more digits than a float holds, and the lowest int.
  a.atkViewLength = 1e-7f;
  a.maxX = 123456.789f;
  a.maxTimeChangeDirection = INT_MIN;
  return a;
}

TEST_F(AiInfoTest, SaveThenLoadGivesTheSameValues) {
  AiInfoContainer saved;
  saved.aiInfo = Awkward();
  ASSERT_TRUE(saved.Save(folder / "tuning.xml"));
  auto loaded = AiInfoContainer::Load("tuning");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->aiInfo, saved.aiInfo);

  // Every field is written, in order, every decimal with a decimal point.
  std::string text = *Resources::LoadText("tuning");
  std::size_t at = 0;
  for (const AIInfoField& f : AIInfoFields()) {
    std::string open = std::string("<") + f.name + ">";
    std::size_t next = text.find(open, at);
    ASSERT_NE(next, std::string::npos) << f.name;
    // Searching on from the end of this tag makes a field written out of order fail, not just one
    // left out.
    at = next + open.size();
    std::string value = text.substr(at, text.find('<', at) - at);
    // The check works both ways: a whole-number field written with a point fails too.
    EXPECT_EQ(value.find('.') != std::string::npos, f.decimal != nullptr) << f.name << " " << value;
  }
  EXPECT_EQ(AiInfoContainer::LoadFromText(text)->aiInfo, saved.aiInfo);

  // Saving again replaces the file.
  saved.aiInfo.percentJump = 0.25f;
  ASSERT_TRUE(saved.Save(folder / "tuning.xml"));
  EXPECT_FLOAT_EQ(AiInfoContainer::Load("tuning")->aiInfo.percentJump, 0.25f);
}

TEST_F(AiInfoTest, AbsentFieldsReadZero) {
  auto c = AiInfoContainer::LoadFromText(
      "<CharacterInfo><aiInfo><idleCooldown>0.4</idleCooldown>"
      "<maxTimeChangeDirection>2</maxTimeChangeDirection></aiInfo></CharacterInfo>");
  ASSERT_TRUE(c);
  AIInfo expected;
  expected.idleCooldown = 0.4f;
  expected.maxTimeChangeDirection = 2;
  EXPECT_EQ(c->aiInfo, expected);
  // Here the whole aiInfo element is absent, which still loads and reads as a default record.
  EXPECT_EQ(AiInfoContainer::LoadFromText("<CharacterInfo/>")->aiInfo, AIInfo{});
}

TEST_F(AiInfoTest, WrongRootMalformedOrMissingGiveNothing) {
  std::string error;
  EXPECT_FALSE(
      AiInfoContainer::LoadFromText("<AiInfoContainer><aiInfo/></AiInfoContainer>", error));
  EXPECT_NE(error.find("expected <CharacterInfo>"), std::string::npos) << error;
  EXPECT_FALSE(AiInfoContainer::LoadFromText("<CharacterInfo><aiInfo>", error));
  EXPECT_NE(error.find("not well-formed"), std::string::npos) << error;
  EXPECT_FALSE(AiInfoContainer::Load("characterInfo", error));  // this root has none
  EXPECT_NE(error.find("catalogue \"characterInfo\" is missing"), std::string::npos) << error;
  EXPECT_FALSE(AiInfoContainer().Save(folder / "no/such/folder/tuning.xml"));
}

TEST_F(AiInfoTest, ShippedTuningMakesAUsableOpponent) {
  // SetUp left the root at the empty temporary folder, where neither catalogue exists.
  Resources::SetRoot(shipped);
  for (bool team : {false, true}) {
    SCOPED_TRACE(AiInfoContainer::CatalogueFor(team));
    std::string error;
    auto c = AiInfoContainer::Load(AiInfoContainer::CatalogueFor(team), error);
    ASSERT_TRUE(c) << error;
    const AIInfo& a = c->aiInfo;
    EXPECT_GT(a.atkViewLength, 0);
    EXPECT_GT(a.idleCooldown, 0);
    EXPECT_GT(a.maxTimeChangeDirection, 0);
    EXPECT_LT(a.minX, a.maxX);
    EXPECT_LE(a.minDangerDistance, a.maxDangerDistance);
    EXPECT_GT(a.percentJump, 0);
    EXPECT_LT(a.percentJump, 1);
    EXPECT_GT(a.percentUseSKillIfAvailable, 0);
    EXPECT_LE(a.percentUseSKillIfAvailable, 1);
    EXPECT_GE(a.chargeSpeed, 1);
    EXPECT_GE(a.enemyChargeSpeed, 1);
  }
}

}  // namespace
}  // namespace sl::test
