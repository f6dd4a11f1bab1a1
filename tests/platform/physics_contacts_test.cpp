// Engine-side contacts: begin/end once per pair, kinds, body-type switches, leaving objects.
#include <algorithm>
#include <cmath>

#include "physics_test_util.h"

namespace sl::test {
namespace {

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, BoxRestingOnGroundBeginsOnceAndNeverFlickers) {
  Ground();
  // The ground and the box each get one event, but they count as one touching pair. 600 ticks are
  // ten seconds, in which a contact that came and went would add entries.
  GameObject* box = Box({.name = "box", .position = {0, 3}, .layer = "Player", .body = true});
  engine.RunTicks(600);
  EXPECT_EQ(Take(), (Events{"ground CollisionEnter box", "box CollisionEnter ground"}));
  EXPECT_NEAR(box->transform.position().y, 0.5f, PhysicsWorld::kContactSkin);
  EXPECT_EQ(engine.physics().touchingPairs(), 1u);
}

TEST_F(ContactsTest, StoppingDiscardsVelocityAndBeginsNothing) {
  Ground();
  GameObject* box = Box({.name = "box", .position = {0, 0.6f}, .layer = "Enemy", .body = true});
  engine.RunTicks(60);
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetVelocity({4, 0});
  engine.RunTicks(5);
  Take();
  // Static and back to Dynamic with no tick between: the velocity of 4 is gone, but the touching
  // pair with the ground survives, so the 120 ticks that follow report nothing and x stays.
  rb->SetBodyType(RigidbodyType2D::Static);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  float x = box->transform.position().x;
  engine.RunTicks(120);
  EXPECT_EQ(Take(), Events{});
  EXPECT_NEAR(box->transform.position().x, x, 1e-4f);
}

TEST_F(ContactsTest, SwitchingKindWhileOverlappingEndsOneAndBeginsTheOther) {
  struct Case {
    bool startAsTrigger;
    Events afterSwitch;
  };
  // Neither box asks for a body, and overlap alone makes the pair. In both directions the old kind
  // ends for both sides before the new kind begins.
  const Case cases[] = {
      {true, {"a TriggerExit b", "b TriggerExit a", "a CollisionEnter b", "b CollisionEnter a"}},
      {false, {"a CollisionExit b", "b CollisionExit a", "a TriggerEnter b", "b TriggerEnter a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startAsTrigger ? "trigger to solid" : "solid to trigger");
    GameObject* a = Box({.name = "a", .position = {0, 0}, .trigger = c.startAsTrigger});
    GameObject* b = Box({.name = "b", .position = {0.5f, 0}});
    engine.Tick();
    EXPECT_EQ(Take().size(), 2u);
    a->GetComponent<BoxCollider2D>()->SetIsTrigger(!c.startAsTrigger);
    engine.Tick();
    EXPECT_EQ(Take(), c.afterSwitch);
    engine.RunTicks(3);
    EXPECT_EQ(Take(), Events{});
    Destroy(a);
    Destroy(b);
    engine.Tick();
    Take();
  }
}

// Handlers on one object run one after the other; each sees what the one before changed.
class Mover : public Component {
  SL_COMPONENT(Mover, Component)
 public:
  // Renames its own object so that the log shows who ran before and who after: handlers called
  // later read the new name.
  void OnTriggerEnter2D(Collider2D*) override { gameObject()->name = "a-moved"; }
};
SL_DEFINE_COMPONENT(Mover) {}

TEST_F(ContactsTest, PositionMovedTriggersBeginAndEndOnceEachHandlersInTurn) {
  // The log Box would add is turned off so that the two labelled logs can stand around Mover. b
  // hears of the contact after a's handlers, so it already logs "a-moved".
  GameObject* a = Box({.name = "a", .position = {-3, 0}, .trigger = true, .log = false});
  a->AddComponent<ContactLog>()->label = "a1";
  a->AddComponent<Mover>();
  a->AddComponent<ContactLog>()->label = "a2";
  Box({.name = "b", .position = {0, 0}, .trigger = true});
  Events seen;
  // Steps of 0.1 take a from x = -3 to x = 3, through b at 0 and clear of it on the far side.
  // Moving by position alone must still give one begin and one end.
  for (int i = 0; i <= 60; ++i) {
    a->transform.SetPosition({-3 + 0.1f * i, 0, 0});
    engine.Tick();
    for (auto& e : Take()) seen.push_back(e);
  }
  EXPECT_EQ(seen, (Events{"a1 TriggerEnter b", "a2 TriggerEnter b", "b TriggerEnter a-moved",
                          "a1 TriggerExit b", "a2 TriggerExit b", "b TriggerExit a-moved"}));
}

// Pairs where neither side has a handler are still tracked, unheard: a handler that comes in
// the tick a pair begins hears that begin, and one that comes while they touch hears the end.
TEST_F(ContactsTest, AHandlerAddedLaterHearsWhatItsPairDoesFromThen) {
  struct Case {
    const char* name;
    bool addBeforeTheyMeet;
    Events atMeeting, atParting;
  };
  const Case cases[] = {
      {"added in the tick they meet", true, {"a TriggerEnter b"}, {"a TriggerExit b"}},
      {"added while they touch", false, {}, {"a TriggerExit b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = Box({.name = "a", .position = {-3, 0}, .trigger = true, .log = false});
    GameObject* b = Box({.name = "b", .position = {0, 0}, .log = false});
    engine.RunTicks(2);
    a->transform.SetPosition({0.5f, 0, 0});
    if (c.addBeforeTheyMeet) a->AddComponent<ContactLog>()->label = "a";
    engine.Tick();
    EXPECT_EQ(Take(), c.atMeeting);
    if (!c.addBeforeTheyMeet) a->AddComponent<ContactLog>()->label = "a";
    engine.RunTicks(3);
    EXPECT_EQ(Take(), Events{}) << "touching goes on without a second begin";
    a->transform.SetPosition({-3, 0, 0});
    engine.Tick();
    EXPECT_EQ(Take(), c.atParting);
    Destroy(a);
    Destroy(b);
    engine.Tick();
    Take();
  }
}

TEST_F(ContactsTest, LeavingObjectEndsItsPairsForTheSurvivorOnly) {
  enum class Leave { Destroy, Hide, DisableCollider, HideThenDestroy };
  struct Case {
    const char* name;
    Leave how;
  };
  const Case cases[] = {{"destroyed", Leave::Destroy},
                        {"hidden", Leave::Hide},
                        {"collider off", Leave::DisableCollider}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* gone = Box({.name = "gone", .position = {0, 0}, .trigger = true});
    GameObject* stays =
        Box({.name = "stays", .position = {0.4f, 0.8f}, .layer = "Player", .body = true});
    // A kinematic body is not pulled by gravity, so the overlap ends only through what the case
    // does.
    stays->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    engine.Tick();
    EXPECT_EQ(Take(), (Events{"gone TriggerEnter stays", "stays TriggerEnter gone"}));
    switch (c.how) {
      case Leave::Destroy:
        Destroy(gone);
        break;
      case Leave::Hide:
        gone->SetActive(false);
        break;
      case Leave::HideThenDestroy:
        gone->SetActive(false);
        Destroy(gone);
        break;
      case Leave::DisableCollider:
        gone->GetComponent<BoxCollider2D>()->SetEnabled(false);
        break;
    }
    engine.RunTicks(3);
    // Only the side that is still there hears the end. The object that left gets no event in any
    // of the three ticks.
    EXPECT_EQ(Take(), Events{"stays TriggerExit gone"});
    // A hidden object or one with its collider off still exists and needs destroying here; the
    // destroyed one is already gone and its pointer must not be used.
    if (c.how == Leave::Hide || c.how == Leave::DisableCollider) Destroy(gone);
    Destroy(stays);
    engine.Tick();
    EXPECT_EQ(Take(), Events{});
  }
}

// Hides the other side from inside its own begin callback.
class HideOther : public Component {
  SL_COMPONENT(HideOther, Component)
 public:
  void OnTriggerEnter2D(Collider2D* other) override { other->gameObject()->SetActive(false); }
};
SL_DEFINE_COMPONENT(HideOther) {}

TEST_F(ContactsTest, HandlerHidingTheOtherSideEndsThePairForItselfOnly) {
  // a's handlers run first: its log writes the begin, then HideOther hides b. b never hears of the
  // begin, and a gets the end in the same tick.
  GameObject* a = Box({.name = "a", .position = {0, 0}, .trigger = true});
  a->AddComponent<HideOther>();
  Box({.name = "b", .position = {0.5f, 0}});
  engine.Tick();
  EXPECT_EQ(Take(), (Events{"a TriggerEnter b", "a TriggerExit b"}));
  engine.RunTicks(2);
  EXPECT_EQ(Take(), Events{});
}

TEST_F(ContactsTest, SceneReloadEndsNothingAndBeginsTheNewPairs) {
  engine.RegisterScene(1, "arena", [this](Scene&) {
    Box({.name = "a", .position = {0, 0}, .trigger = true});
    Box({.name = "b", .position = {0.5f, 0}});
  });
  engine.LoadSceneNow(1);
  engine.Tick();
  EXPECT_EQ(Take().size(), 2u);
  // Asking for the scene that is already loaded replaces its objects with new ones. The pair of
  // the old boxes ends without events, and the new boxes begin theirs one tick later.
  engine.LoadScene(1);
  engine.Tick();  // the old scene goes at the end of this tick, quietly
  EXPECT_EQ(Take(), Events{});
  engine.Tick();
  EXPECT_EQ(Take(), (Events{"a TriggerEnter b", "b TriggerEnter a"}));
}

TEST_F(ContactsTest, ShownAgainBeginsAgain) {
  GameObject* a = Box({.name = "a", .position = {0, 0}, .trigger = true});
  Box({.name = "b", .position = {0.5f, 0}});
  engine.Tick();
  Take();
  // Hidden and shown with no tick between still counts as leaving: b gets the end of the old pair,
  // then both sides begin a new one.
  a->SetActive(false);
  a->SetActive(true);
  engine.Tick();
  EXPECT_EQ(Take(), (Events{"b TriggerExit a", "a TriggerEnter b", "b TriggerEnter a"}));
}

TEST_F(ContactsTest, LayersThatPassThroughNeitherCollideNorTouch) {
  Ground();
  // The three start close above one another. Ending at the same height of 0.5, with x unchanged
  // for p and e, shows that they were neither stacked nor pushed aside.
  GameObject* p = Box({.name = "p", .position = {0, 1}, .layer = "Player", .body = true});
  GameObject* e = Box({.name = "e", .position = {0.3f, 1.5f}, .layer = "Enemy", .body = true});
  GameObject* s =
      Box({.name = "s", .position = {-0.2f, 2}, .layer = "PlayerUsingSkill", .body = true});
  engine.RunTicks(120);
  auto events = Take();
  for (const auto& ev : events) EXPECT_NE(ev.find("ground"), std::string::npos) << ev;
  EXPECT_EQ(events.size(), 6u);  // each fighter with the ground, both ways
  for (GameObject* o : {p, e, s}) EXPECT_NEAR(o->transform.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(p->transform.position().x, 0, 1e-3f);
  EXPECT_NEAR(e->transform.position().x, 0.3f, 1e-3f);
}

TEST_F(ContactsTest, LayerChangeEndsAPairTheMatrixNoLongerAllows) {
  GameObject* a = Box({.name = "a", .position = {0, 0}, .layer = "Player", .trigger = true});
  Box({.name = "b", .position = {0.5f, 0}, .layer = "Skill", .trigger = true});
  engine.Tick();
  EXPECT_EQ(Take().size(), 2u);
  a->SetLayer(NameToLayer("Enemy"));
  engine.Tick();
  EXPECT_EQ(Take(), Events{});  // Enemy and Skill still touch
  // Effects touch nothing.
  a->SetLayer(NameToLayer("Effect"));
  engine.Tick();
  EXPECT_EQ(Take(), (Events{"a TriggerExit b", "b TriggerExit a"}));
}

TEST_F(ContactsTest, ContactsAreEvaluatedWhilePaused) {
  GameObject* a = Box({.name = "a", .position = {-2, 0}, .trigger = true});
  Box({.name = "b", .position = {0, 0}, .trigger = true});
  engine.SetTimeScale(0);
  engine.Tick();
  EXPECT_EQ(Take(), Events{});
  // With the time scale at 0 nothing moves by itself, so the test moves a into b by hand; the
  // contact has to be found all the same.
  a->transform.SetPosition({-0.5f, 0, 0});
  engine.Tick();
  EXPECT_EQ(Take(), (Events{"a TriggerEnter b", "b TriggerEnter a"}));
}

class CollisionProbe : public Component {
  SL_COMPONENT(CollisionProbe, Component)
 public:
  // What the last collision reported, kept for the test to read after the ticks. Here collider
  // belongs to the other side and otherCollider to the probe's own object.
  GameObject* other = nullptr;
  Collider2D* collider = nullptr;
  Collider2D* own = nullptr;
  Vec2 relativeVelocity;
  void OnCollisionEnter2D(const Collision2D& c) override {
    other = c.gameObject;
    collider = c.collider;
    own = c.otherCollider;
    relativeVelocity = c.relativeVelocity;
  }
};
SL_DEFINE_COMPONENT(CollisionProbe) {}

// Five triggers in a line, each overlapping the next, and one beside the second that shares
// its span along the line but not across it. Laid along either axis, only neighbours touch.
TEST_F(ContactsTest, LineOfAreasTouchesNeighboursOnlyAlongEitherAxis) {
  struct Case {
    const char* name;
    bool vertical;
  };
  const Case cases[] = {{"row", false}, {"column", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto at = [&](float along, float across) {
      return c.vertical ? Vec2{across, along} : Vec2{along, across};
    };
    std::vector<GameObject*> made;
    for (int i : {3, 0, 4, 1, 2})  // out of order, so that creation order sorts nothing
      made.push_back(
          Box({.name = "l" + std::to_string(i), .position = at(0.9f * i, 0), .trigger = true}));
    // At 0.9 apart neighbours overlap, while 1.8 apart, the next but one, they do not. The side
    // box matches l1 along the line but stands 3 away from it.
    made.push_back(Box({.name = "side", .position = at(0.9f, 3), .trigger = true}));
    engine.Tick();
    Events got = Take();
    std::sort(got.begin(), got.end());
    Events want;
    for (int i = 0; i < 4; ++i) {
      std::string a = "l" + std::to_string(i), b = "l" + std::to_string(i + 1);
      want.push_back(a + " TriggerEnter " + b);
      want.push_back(b + " TriggerEnter " + a);
    }
    // Which pairs touch matters here, not the order they are reported in, so both lists are
    // sorted. Four pairs with two events each make 8 entries.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(engine.physics().touchingPairs(), 4u);
    for (GameObject* o : made) Destroy(o);
    engine.Tick();
    Take();
  }
}

// Areas that move together (one object, or a child of a body's object) never touch one
// another; without the body the child's area is on its own.
TEST_F(ContactsTest, AreasMovingTogetherNeverTouchEachOther) {
  struct Case {
    const char* name;
    bool onChild;      // the second area on a child object
    bool bodyEnabled;  // the parent's dynamic body
    std::size_t pairs;
  };
  const Case cases[] = {
      {"two areas on one body", false, true, 0},
      {"a child's area on the parent's body", true, true, 0},
      {"a child's area, the body switched off", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = Box({.name = "parent", .position = {0, 5}, .body = true});
    GameObject* holder = c.onChild ? engine.CreateObject("child", parent) : parent;
    auto* second = holder->AddComponent<BoxCollider2D>();
    second->SetIsTrigger(true);
    // The third case, with the body off, shows that the two areas do overlap, so the 0 of the
    // others comes from the shared body.
    parent->GetComponent<Rigidbody2D>()->SetEnabled(c.bodyEnabled);
    engine.Tick();
    EXPECT_EQ(engine.physics().touchingPairs(), c.pairs);
    Destroy(parent);
    engine.Tick();
    Take();
  }
}

TEST_F(ContactsTest, CollisionCarriesTheOtherSideAndRelativeVelocity) {
  GameObject* ground = Ground();
  GameObject* box = Box({.name = "box", .position = {0, 2}, .layer = "Player", .body = true});
  auto* probe = box->AddComponent<CollisionProbe>();
  engine.RunTicks(60);
  EXPECT_EQ(probe->other, ground);
  EXPECT_EQ(probe->collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(probe->own, box->GetComponent<BoxCollider2D>());
  // Falling from 2 to 0.5 within 60 ticks, one second, needs an average of at least 1.5 units a
  // second, so the speed at contact is above 1. The sign is positive because the velocity is the
  // other side's as seen from the box.
  EXPECT_GT(probe->relativeVelocity.y, 1.f);  // the ground comes up at the falling box
}

}  // namespace
}  // namespace sl::test
