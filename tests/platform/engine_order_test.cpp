// The orders the tick keeps while walking only the components that need it: Update in
// registration order whatever was disabled or hidden meanwhile, Start by priority and id
// (also for components a Start creates), and whether an object is active after it was added,
// moved or copied under hidden parents.
#include <gtest/gtest.h>

#include "core_test_components.h"

namespace sl::test {

// Creates a Recorder "made" on a new object in its Start.
class Maker : public Recorder {
  SL_COMPONENT(Maker, Recorder)
 public:
  void Start() override {
    Note("Start");
    Engine::Current().CreateObject("made")->AddComponent<Recorder>()->label = "made";
  }
};
SL_DEFINE_COMPONENT(Maker) { b.Priority(20); }

// Shows an object in its Start.
class Shower : public Recorder {
  SL_COMPONENT(Shower, Recorder)
 public:
  Ref<GameObject> show;
  void Start() override {
    Note("Start");
    if (show) show->SetActive(true);
  }
};
SL_DEFINE_COMPONENT(Shower) {}

// Defines no hooks of its own: its base's Update still runs.
class Heir : public Recorder {
  SL_COMPONENT(Heir, Recorder)
};
SL_DEFINE_COMPONENT(Heir) {}

namespace {

class EngineOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Recorder* Add(const std::string& label, GameObject* on = nullptr) {
    auto* r = (on ? on : engine.CreateObject(label))->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  static std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& j : Journal())
      if (j.ends_with("." + hook)) out.push_back(j);
    return out;
  }
  Engine engine;
};

using Labels = std::vector<std::string>;

TEST_F(EngineOrderTest, UpdateKeepsRegistrationOrderThroughDisableHideAndDestroy) {
  Recorder* a = Add("a");
  Recorder* b = Add("b");
  Add("c");
  engine.CreateObject("heir")->AddComponent<Heir>()->label = "heir";
  engine.Tick();
  struct Step {
    const char* name;
    std::function<void()> change;
    Labels updates;
  };
  const Step steps[] = {
      {"b disabled", [&] { b->SetEnabled(false); }, {"a.Update", "c.Update", "heir.Update"}},
      {"b enabled again keeps its place",
       [&] { b->SetEnabled(true); },
       {"a.Update", "b.Update", "c.Update", "heir.Update"}},
      {"a hidden",
       [&] { a->gameObject()->SetActive(false); },
       {"b.Update", "c.Update", "heir.Update"}},
      {"a shown again keeps its place",
       [&] { a->gameObject()->SetActive(true); },
       {"a.Update", "b.Update", "c.Update", "heir.Update"}},
      {"b destroyed, a new one comes last",
       [&] {
         Destroy(b->gameObject());
         engine.Tick();
         Add("d");
         engine.Tick();  // d starts
       },
       {"a.Update", "c.Update", "heir.Update", "d.Update"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    Journal().clear();
    engine.Tick();
    EXPECT_EQ(Only("Update"), s.updates);
  }
}

// The walk over one class reads the class records kept beside the live list: after
// destroys (holes, then the list closed up) it still finds exactly the live ones of that
// class and its subclasses, in registration order, with ones made during the walk too.
TEST_F(EngineOrderTest, WalkOverOneClassKeepsOrderThroughDestroys) {
  Add("a");
  Recorder* b = Add("b");
  engine.CreateObject("heir")->AddComponent<Heir>()->label = "heir";
  engine.CreateObject("maker")->AddComponent<Maker>()->label = "maker";
  auto walk = [&](bool grow) {
    Labels seen;
    engine.ForEachLiveOf<Recorder>([&](Recorder& r) {
      seen.push_back(r.label);
      if (grow && r.label == "a") Add("grown");
    });
    return seen;
  };
  EXPECT_EQ(walk(false), (Labels{"a", "b", "heir", "maker"}));
  Destroy(b->gameObject());
  engine.Tick();
  EXPECT_EQ(walk(false), (Labels{"a", "heir", "maker", "made"}));
  Labels heirs;
  engine.ForEachLiveOf<Heir>([&](Heir& h) { heirs.push_back(h.label); });
  EXPECT_EQ(heirs, Labels{"heir"});
  EXPECT_EQ(walk(true), (Labels{"a", "heir", "maker", "made", "grown"}));
}

TEST_F(EngineOrderTest, StartsByPriorityThenIdIncludingThoseAStartCreates) {
  Add("late");
  engine.CreateObject("maker")->AddComponent<Maker>()->label = "maker";
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->SetActive(false);
  Add("waits", hidden);
  engine.CreateObject("early")->AddComponent<Early>()->label = "early";
  Journal().clear();
  engine.Tick();
  // "made" has the default priority and the highest id: after "late", in the same tick,
  // before its first Update.
  EXPECT_EQ(Only("Start"), (Labels{"early.Start", "maker.Start", "late.Start", "made.Start"}));
  EXPECT_EQ(Only("Update").back(), "made.Update");
  Journal().clear();
  engine.Tick();
  EXPECT_TRUE(Only("Start").empty());
  hidden->SetActive(true);
  engine.Tick();
  EXPECT_EQ(Only("Start"), Labels{"waits.Start"});
}

// A Start that shows a hidden object lets that object's component start in the same drain,
// though it was queued (and passed over) before the one now starting.
TEST_F(EngineOrderTest, AStartThatShowsAnObjectStartsItInTheSameTick) {
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->SetActive(false);
  Add("shown", hidden);
  auto* shower = engine.CreateObject("shower")->AddComponent<Shower>();
  shower->label = "shower";
  shower->show = Ref<GameObject>(hidden);
  Journal().clear();
  engine.Tick();
  EXPECT_EQ(Only("Start"), (Labels{"shower.Start", "shown.Start"}));
  EXPECT_EQ(Only("Update"), (Labels{"shown.Update", "shower.Update"}));
}

TEST_F(EngineOrderTest, ActiveInHierarchyAfterAddingMovingAndCopying) {
  GameObject* hiddenParent = engine.CreateObject("hidden parent");
  hiddenParent->SetActive(false);
  GameObject* shownParent = engine.CreateObject("shown parent");

  GameObject* added = hiddenParent->AddChild("added");
  EXPECT_FALSE(added->activeInHierarchy()) << "a child added under a hidden parent";
  GameObject* grandchild = added->AddChild("grandchild");
  EXPECT_FALSE(grandchild->activeInHierarchy());

  Recorder* moved = Add("moved", grandchild);
  engine.Tick();
  EXPECT_TRUE(Only("Start").empty());
  added->SetParent(shownParent);
  EXPECT_TRUE(grandchild->activeInHierarchy()) << "moved under a shown parent";
  EXPECT_EQ(Journal().back(), "moved.OnEnable");
  engine.Tick();
  EXPECT_TRUE(moved->started());
  added->SetParent(hiddenParent);
  EXPECT_FALSE(grandchild->activeInHierarchy()) << "moved back under the hidden one";
  added->SetParent(nullptr);
  EXPECT_TRUE(grandchild->activeInHierarchy()) << "moved to the scene's roots";

  GameObject* tree = engine.CreateObject("tree");
  tree->AddChild("leaf");
  tree->AddChild("hidden leaf")->SetActive(false);
  tree->SetActive(false);
  GameObject* copy = engine.Instantiate(*tree, {}, {});
  ASSERT_EQ(copy->children().size(), 2u);
  EXPECT_FALSE(copy->activeInHierarchy()) << "the copy of a hidden tree";
  EXPECT_FALSE(copy->children()[0]->activeInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->children()[0]->activeInHierarchy()) << "the copy shown";
  EXPECT_FALSE(copy->children()[1]->activeInHierarchy()) << "its own hidden child";
}

}  // namespace
}  // namespace sl::test
