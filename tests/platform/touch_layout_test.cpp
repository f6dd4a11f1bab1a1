// A player's own touch layout in the real store: kept across runs, erased back to the data's.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "support/temp_folder.h"

namespace sl::test {
namespace {

class TouchLayoutTest : public ::testing::Test {
 protected:
  // The data's layout: at (100, 100), 120 x 120, half transparent.
  TouchLayoutItem* MakeJump() {
    GameObject* o = engine.CreateObject("Jump");
    o->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {120, 120});
    o->AddComponent<Image>()->alpha = 0.5f;
    auto* item = o->AddComponent<TouchLayoutItem>();
    item->key = "jump";
    item->ApplySaved();  // the key is set after Awake here; data sets it before
    return item;
  }
  static Vec3 Place(TouchLayoutItem* i) {
    return i->GetComponent<RectTransform>()->anchoredPosition;
  }
  static float Alpha(TouchLayoutItem* i) { return i->GetComponent<Image>()->alpha; }

  sl::test::TempFolder dir;
  Engine engine;
};

TEST_F(TouchLayoutTest, SavedLayoutComesBackInTheNextRunUntilErased) {
  {
    Store store(dir.path());
    engine.SetStore(&store);
    TouchLayoutItem* jump = MakeJump();
    EXPECT_FALSE(jump->HasSaved());
    jump->GetComponent<RectTransform>()->anchoredPosition = {300.4f, 80};
    jump->GetComponent<RectTransform>()->sizeDelta = {150, 150};
    jump->GetComponent<Image>()->alpha = 0.8f;
    jump->Save();
    EXPECT_EQ(store.GetInt("ui.jump.x"), 300);
    EXPECT_EQ(store.GetInt("ui.jump.alpha"), 80);
    engine.SetStore(nullptr);
  }
  Store store(dir.path());  // read back from the file
  engine.SetStore(&store);
  TouchLayoutItem* again = MakeJump();
  EXPECT_EQ(Place(again), (Vec3{300, 80, 0}));
  EXPECT_EQ(again->GetComponent<RectTransform>()->sizeDelta, (Vec3{150, 150, 0}));
  EXPECT_FLOAT_EQ(Alpha(again), 0.8f);

  again->ResetToDefault();  // at once, and for the next run
  EXPECT_EQ(Place(again), (Vec3{100, 100, 0}));
  EXPECT_FLOAT_EQ(Alpha(again), 0.5f);
  EXPECT_FALSE(store.HasKey("ui.jump.x"));

  again->Save();
  store.DeleteAll();
  store.Flush();
  EXPECT_EQ(Place(MakeJump()), (Vec3{100, 100, 0}));
  engine.SetStore(nullptr);
}

TEST_F(TouchLayoutTest, ABadStoredLayoutStillLeavesAButtonToFind) {
  Store store(dir.path());
  engine.SetStore(&store);
  store.SetInt("ui.jump.x", 40);
  store.SetInt("ui.jump.w", 0);
  store.SetInt("ui.jump.alpha", -5);
  TouchLayoutItem* jump = MakeJump();
  EXPECT_EQ(Place(jump), (Vec3{40, 100, 0}));  // a missing y keeps the data's
  EXPECT_EQ(jump->GetComponent<RectTransform>()->sizeDelta, (Vec3{16, 120, 0}));
  EXPECT_FLOAT_EQ(Alpha(jump), 0.1f);
  engine.SetStore(nullptr);
}

}  // namespace
}  // namespace sl::test
