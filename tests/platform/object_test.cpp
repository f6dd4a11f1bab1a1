// Objects, components, hooks, lookup, instantiate, destroy, messages and scene loads.
#include <gtest/gtest.h>

#include "core_test_components.h"

namespace sl::test {
namespace {

class ObjectTest : public ::testing::Test {
 protected:
  // Journal is shared by the tests, while each test gets an engine of its own, so entries of an
  // earlier test have to be cleared.
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

// Returns a copy of the journal without the entries that contain the given text. It matches part
// of an entry: "Late" drops only LateUpdate, but "Update" drops both Update and LateUpdate.
std::vector<std::string> Without(const std::string& hook) {
  std::vector<std::string> out;
  for (auto& j : Journal())
    if (j.find(hook) == std::string::npos) out.push_back(j);
  return out;
}

TEST_F(ObjectTest, HooksRunInOrderAndStartOnlyWhenShown) {
  GameObject* shown = engine.CreateObject("shown");
  shown->AddComponent<Recorder>()->label = "a";
  GameObject* hidden = engine.CreateObject("hidden");
  // Hiding the object before adding the component is the point: Awake still runs at once, but
  // OnEnable and Start wait until it is shown.
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>()->label = "b";
  // Label is set after Awake here, so Awake/OnEnable are recorded under the default label.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Awake"}));
  Journal().clear();
  engine.Tick();
  EXPECT_EQ(Without("Late"), (std::vector<std::string>{"a.Start", "a.Update"}));
  Journal().clear();
  hidden->SetActive(true);
  engine.Tick();
  EXPECT_EQ(Without("Update"), (std::vector<std::string>{"b.OnEnable", "b.Start"}));
  Journal().clear();
  hidden->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.OnDisable"}));
}

TEST_F(ObjectTest, SubclassHookReplacesBaseAndLookupFindsSubclasses) {
  GameObject* o = engine.CreateObject("o");
  auto* q = o->AddComponent<Quiet>();
  q->label = "q";
  // The first tick uses up Start, so the second leaves only the hooks that run every tick.
  engine.Tick();
  Journal().clear();
  engine.Tick();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"q.LateUpdate"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), q);
  GameObject* child = o->AddChild("arm");
  EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);  // own object only
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), q);
}

// Lookups keep each component's class beside it: a component destroyed from the middle
// takes its class with it, and the ones after it are still found as what they are.
TEST_F(ObjectTest, LookupByTypeAfterComponentsAreDestroyed) {
  GameObject* o = engine.CreateObject("o");
  auto* first = o->AddComponent<Recorder>();
  auto* quiet = o->AddComponent<Quiet>();
  auto* early = o->AddComponent<Early>();
  engine.Destroy(quiet);
  // Destroy takes effect at the end of a tick, so the lookups below need this one first. Two
  // components, first and early, then answer GetDamage, and the earlier added one is found as
  // Recorder.
  engine.Tick();
  EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
  EXPECT_EQ(o->GetComponent<Early>(), early);
  EXPECT_EQ(o->GetComponent(Early::StaticClass()), early);
  EXPECT_EQ(o->GetComponent<Recorder>(), first);
  EXPECT_EQ(o->SendMessage("GetDamage"), 2);
  engine.Destroy(first);
  engine.Tick();
  EXPECT_EQ(o->GetComponent<Recorder>(), early);  // a subclass answers for its base
  EXPECT_EQ(o->SendMessage("GetDamage"), 1);
}

TEST_F(ObjectTest, FirstFramePriorityThenCreationOrder) {
  engine.CreateObject("late")->AddComponent<Recorder>()->label = "late";
  engine.CreateObject("early")->AddComponent<Early>()->label = "early";
  engine.CreateObject("late2")->AddComponent<Recorder>()->label = "late2";
  // Drops the Awake and OnEnable entries. Early was created second yet starts first; the other
  // two, with equal priority, keep their creation order.
  Journal().clear();
  engine.Tick();
  std::vector<std::string> starts;
  for (auto& j : Journal())
    if (j.ends_with(".Start")) starts.push_back(j);
  EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "late.Start", "late2.Start"}));
}

TEST_F(ObjectTest, ChildrenMirrorWithParentFacing) {
  GameObject* p = engine.CreateObject("fighter");
  p->transform.SetPosition({2, 1, 0});
  GameObject* c = p->AddChild("anchor");
  c->transform.SetLocalPosition({0.5f, 0.25f, 0});
  EXPECT_FLOAT_EQ(c->transform.position().x, 2.5f);
  // Turning the parent by 180 degrees mirrors the child's x offset: 2 + 0.5 becomes 2 - 0.5 = 1.5,
  // while y stays 1 + 0.25. Placing the child at world x 0 then gives the local x (0 - 2) * -1 =
  // 2, and a scale of 2 moves it to 2 - 2 * 2 = -2.
  p->transform.SetEulerAngles({0, 180, 0});
  EXPECT_FLOAT_EQ(c->transform.position().x, 1.5f);
  EXPECT_FLOAT_EQ(c->transform.position().y, 1.25f);
  EXPECT_TRUE(c->transform.FacesLeft());
  EXPECT_EQ(p->transform.eulerAngles(), Vec3(0, 180, 0));  // reads back exactly
  c->transform.SetPosition({0, 0, 0});
  EXPECT_FLOAT_EQ(c->transform.localPosition().x, 2.0f);
  p->transform.SetLocalScale({2, 2, 0});  // z = 0 is a valid 2D scale
  EXPECT_FLOAT_EQ(c->transform.position().x, -2.0f);
}

TEST_F(ObjectTest, DestroyedObjectsReadAsAbsent) {
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Recorder>();
  GameObject* child = o->AddChild("child");
  Ref<GameObject> ref(o);
  Ref<Recorder> cref(r);
  Ref<GameObject> childRef(child);
  // Only the parent is destroyed, but the references to its component and its child have to go
  // empty with it.
  engine.Destroy(o);
  EXPECT_TRUE(ref);  // takes effect at the end of the tick
  engine.Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ObjectTest, DelayedDestroyEarliestRequestWins) {
  GameObject* o = engine.CreateObject("o");
  Ref<GameObject> ref(o);
  engine.Destroy(o, 2.0);
  engine.Destroy(o, 5.0);  // never postpones
  // Two seconds are 120 ticks at 60 a second, so the object lives through 119 and goes at the end
  // of the next. The later request for 5 seconds would be 300.
  engine.RunTicks(119);
  EXPECT_TRUE(ref);
  engine.Tick();
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  GameObject* other = engine.CreateObject("outside");
  GameObject* tmpl = engine.templates().CreateObject("Fighter");
  GameObject* hand = tmpl->AddChild("hand");
  auto* rec = tmpl->AddComponent<Recorder>();
  rec->label = "copy";
  rec->target = Ref<GameObject>(hand);
  // One reference points into the template and one outside, to tell the two apart: in the copy the
  // first must lead to the copy's own hand, the second to the same object as before.
  rec->pieces = {Ref<GameObject>(hand), Ref<GameObject>(other)};
  auto* handRec = hand->AddComponent<Recorder>();
  rec->peer = Ref<Recorder>(handRec);
  EXPECT_TRUE(Journal().empty());  // template components never run

  GameObject* copy = engine.Instantiate(*tmpl, {3, 0, 0}, {0, 180, 0});
  auto* cr = copy->GetComponent<Recorder>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->label, "copy");
  EXPECT_EQ(cr->target.get(), copy->FindChild("hand"));
  EXPECT_EQ(cr->peer.get(), copy->FindChild("hand")->GetComponent<Recorder>());
  EXPECT_EQ(cr->pieces[0].get(), copy->FindChild("hand"));
  EXPECT_EQ(cr->pieces[1].get(), other);  // outside references stay
  EXPECT_EQ(copy->transform.position(), Vec3(3, 0, 0));
  EXPECT_TRUE(copy->transform.FacesLeft());
  // Awake ran after all references were in place (both copies woke, the label was copied).
  EXPECT_EQ(Journal()[0], "copy.Awake");
}

TEST_F(ObjectTest, SendMessageMatchesArgumentTypes) {
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Recorder>();
  auto* q = o->AddComponent<Quiet>();
  EXPECT_EQ(o->SendMessage("GetDamage", 5.0f), 2);
  EXPECT_EQ(r->noArgCalls, 0);  // a float message never reaches the parameterless op
  EXPECT_FLOAT_EQ(q->floatArg, 5.0f);
  EXPECT_EQ(o->SendMessage("GetDamage"), 2);
  EXPECT_EQ(r->noArgCalls, 1);
  // SendMessage returns how many components took the message. A float is not turned into an int,
  // so SetInt with 4.0f reaches none.
  EXPECT_EQ(o->SendMessage("SetInt", 4.0f), 0);
  r->SetEnabled(false);
  EXPECT_EQ(o->SendMessage("SetInt", 7), 2);  // disabled components still answer
  EXPECT_EQ(r->intArg, 7);
  o->SetActive(false);
  EXPECT_EQ(o->SendMessage("SetInt", 8), 0);  // but not while the object is hidden
}

TEST_F(ObjectTest, SceneLoadDestroysOldSceneFirstAndKeepsServices) {
  engine.RegisterScene(0, "menu", [](Scene& s) {
    s.CreateObject("menuThing")->AddComponent<Recorder>()->label = "menu";
  });
  // The label is set after AddComponent, yet "battle.Awake" is looked for below: in a scene being
  // built, Awake waits until the builder has set its fields.
  engine.RegisterScene(1, "battle", [](Scene& s) {
    auto* r = s.CreateObject("battleThing")->AddComponent<Recorder>();
    r->label = "battle";
  });
  engine.LoadSceneNow(0);
  auto* service = engine.CreateObject("service")->AddComponent<Recorder>();
  service->label = "service";
  engine.DontDestroyOnLoad(service->gameObject());
  for (auto* r : engine.activeScene().FindObjectsOfType<Recorder>()) r->label = "menu";
  engine.Tick();
  Journal().clear();
  // Loading happens at the end of the tick, so both requests wait together and the first one wins,
  // which the build index of 1 shows.
  engine.LoadScene(1);
  engine.LoadScene(0);  // later requests in the same tick are ignored
  engine.Tick();
  auto disable = std::find(Journal().begin(), Journal().end(), "menu.OnDestroy");
  auto awake = std::find(Journal().begin(), Journal().end(), "battle.Awake");
  ASSERT_NE(disable, Journal().end());
  ASSERT_NE(awake, Journal().end());
  EXPECT_LT(disable, awake);
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_NE(engine.persistentScene().Find("service"), nullptr);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "service.OnDestroy"), 0);
}

TEST_F(ObjectTest, DuplicateDestroyedInAwakeNeverStarts) {
  engine.RegisterScene(0, "menu", [](Scene& s) {
    auto* r = s.CreateObject("dup")->AddComponent<Recorder>();
    Engine::Current().Destroy(r->gameObject());
  });
  engine.LoadScene(0);
  engine.Tick();
  // The scene was built during the tick above, so its entries go here, and the two ticks that
  // follow must add none.
  Journal().clear();
  engine.RunTicks(2);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace sl::test
