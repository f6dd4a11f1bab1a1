/*
 * Checks where hit effects and explosions appear, which way they face and when they leave the
 * scene, using the game's own effect templates in a bare engine. The fixture loads the templates,
 * places the helper object and makes a target to strike; tests then reach the helpers through
 * their static instances. Time moves only when a test ticks the engine, so lifetimes are counted
 * in ticks, at 60 to the second. One test needs no templates and works out particle positions,
 * speeds and colours from set values.
 */
#include <gtest/gtest.h>

#include <set>

#include "fighter/player_controller.h"
#include "platform/collider2d.h"
#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/rigidbody2d.h"
#include "skills/effect_helper.h"
#include "skills/struck_fighter_effects.h"

namespace sl {
namespace {

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTemplateFile(engine, Resources::Root() + "/effects/effects.xml", errors))
        << (errors.empty() ? "" : errors[0]);
    helpers = engine.Instantiate(*engine.FindTemplate("Effects"), {0, 0, 0}, {0, 0, 0});
    engine.Tick();  // EffectHelper takes its place on its first frame
    target = engine.CreateObject("Struck");
    // Depth 5 and the box offset below keep the target's own position apart from the expected
    // spot, so an effect placed at the bare position would fail.
    target->transform.SetPosition({2, 1, 5});
    auto* box = target->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    box->SetOffset({0.5f, 0.25f});
  }
  // The echo switch is static, so it is put back for tests that run after this one.
  void TearDown() override { Log::SetEcho(true); }

  // Effect copies standing in the scene now, by name.
  std::vector<GameObject*> Placed() {
    std::vector<GameObject*> out;
    // Looks at root objects and leaves out the fixture's two and those named "Fighter"; whatever
    // else stands at the root counts as an effect.
    for (auto& root : engine.activeScene().roots())
      if (root.get() != helpers && root.get() != target && root->name != "Fighter")
        out.push_back(root.get());
    return out;
  }

  Engine engine;
  GameObject* helpers = nullptr;
  GameObject* target = nullptr;
};

TEST_F(Effects, EachEffectLandsAtTheBodyBoxCentreWithZeroDepthOnTheEffectLayer) {
  SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
  ASSERT_TRUE(fx);
  // Turned to the left, so the facing check below fails for an effect that keeps its template's
  // rotation.
  target->transform.SetLocalEulerAngles({0, 180, 0});
  using Gen = void (SpecialEffectsHelper::*)(GameObject*);
  // An empty name marks the random effect, whose spark may differ from run to run; its name is not
  // compared.
  const std::pair<Gen, std::string> cases[] = {
      {&SpecialEffectsHelper::GenRandomSkillEffect, ""},
      {&SpecialEffectsHelper::GenMiniBlastEffect, "MiniBlast"},
      {&SpecialEffectsHelper::GenBigExplosionEffect, "BigExplosion"},
      {&SpecialEffectsHelper::GenCenterExplosionEffect, "CenterExplosion"}};
  for (const auto& [gen, name] : cases) {
    SCOPED_TRACE(name);
    (fx->*gen)(target);
    std::vector<GameObject*> placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    GameObject* e = placed[0];
    if (!name.empty()) {
      EXPECT_EQ(e->name, name);
    }
    const Vec2 centre = target->GetComponent<BoxCollider2D>()->bounds().center();
    EXPECT_NEAR(e->transform.position().x, centre.x, 1e-5f);
    EXPECT_NEAR(e->transform.position().y, centre.y, 1e-5f);
    EXPECT_EQ(e->transform.position().z, 0.0f);
    EXPECT_TRUE(e->transform.FacesLeft()) << "turned as the struck object is";
    for (Renderer* r : e->GetComponents<Renderer>()) EXPECT_EQ(r->sortingLayer, "Effect");
    const float life = e->GetComponent<ParticleSystem>()->startLifetime;
    // A life of 0.5 s gives 32 ticks, two past its end. The emptied scene also lets the next case
    // expect exactly one effect.
    engine.RunTicks(static_cast<int>(life * 60) + 2);
    EXPECT_TRUE(Placed().empty()) << "removed after its particles' life";
  }
}

TEST_F(Effects, EverySparkCanComeUpAndMissingTargetsAreSkipped) {
  SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
  std::set<std::string> seen;
  // If the three sparks are equally likely, the chance that 60 draws miss one of them is below one
  // in a billion.
  for (int i = 0; i < 60; ++i) {
    fx->GenRandomSkillEffect(target);
    for (GameObject* e : Placed()) seen.insert(e->name);
    engine.Tick();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"HitSparkStreaks", "HitSparkStars", "HitSparkRing"}));
  // Earlier sparks may still be standing, so the count is compared with itself. No tick runs in
  // between, so none can expire and hide an added effect.
  const std::size_t before = Placed().size();
  fx->GenRandomSkillEffect(nullptr);
  fx->GenBigExplosionEffect(nullptr);
  EXPECT_EQ(Placed().size(), before);
}

TEST_F(Effects, TheFirstSpecialHelperStaysTheLastEffectHelperWins) {
  SpecialEffectsHelper* first = SpecialEffectsHelper::Instance.get();
  // The template carries both helpers, so one more copy tests both rules: the first
  // SpecialEffectsHelper keeps its place, while the newer EffectHelper takes over.
  GameObject* second = engine.Instantiate(*engine.FindTemplate("Effects"), {}, {});
  engine.Tick();
  EXPECT_EQ(SpecialEffectsHelper::Instance.get(), first);
  EXPECT_EQ(EffectHelper::instance.get(), second->GetComponent<EffectHelper>());
}

TEST_F(Effects, ExplosionsStandOverTheLeadLivingFighterOfTheStruckSideAtThatSidesHeight) {
  using Side = PlayerController::type_object;
  // Opponents are turned to face left and players right, which lets the checks tell whose rotation
  // an explosion took.
  auto fighter = [&](Side side, float x) {
    GameObject* f = engine.CreateObject("Fighter");
    f->AddComponent<Rigidbody2D>();
    f->AddComponent<BoxCollider2D>();
    auto* pc = f->AddComponent<PlayerController>();
    pc->currentTypeObject = side;
    f->transform.SetPosition({x, 2.5f, 0});
    f->transform.SetEulerAngles({0, side == Side::ENEMY ? 180.0f : 0.0f, 0});
    return pc;
  };
  PlayerController* playerLead = fighter(Side::PLAYER, -3);
  fighter(Side::PLAYER, -1);
  PlayerController* enemyLead = fighter(Side::ENEMY, 4);
  PlayerController* enemyMate = fighter(Side::ENEMY, 6);
  engine.Tick();
  // The most recently created fighter is an opponent: the old placement followed it.
  ASSERT_EQ(PlayerController::instance.get(), enemyMate);
  EffectHelper* eh = EffectHelper::instance.get();
  ASSERT_TRUE(eh);
  // No fighter stands at x 9 or at height -1 or 4, so each coordinate of a blast shows its source:
  // x from a fighter, y from an entry.
  eh->transforms[0]->transform.SetPosition({9, -1, 0});
  eh->transforms[1]->transform.SetPosition({9, 4, 0});

  // false puts the blast over the ENEMY side with entry 0's height, true over the PLAYER side with
  // entry 1's. Here x 4 is enemyLead's and y -1 is entry 0's.
  GameObject* own = eh->GenExplosionEffect(0, false);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->name, "GroundExplosion");
  EXPECT_EQ(own->transform.position(), (Vec3{4, -1, 0})) << "over the opponents' lead";
  EXPECT_TRUE(own->transform.FacesLeft()) << "turned as that fighter";

  GameObject* enemy = eh->GenExplosionEffect(2, true);
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->name, "ColumnBlast");
  EXPECT_EQ(enemy->transform.position(), (Vec3{-3, 4, 0}))
      << "over the player's lead, height from entry 1, not the fighter";
  EXPECT_TRUE(enemy->transform.FacesLeft()) << "turned as entry 1";

  enemyLead->health = 0;  // knocked out, still on the stage
  GameObject* mate = eh->GenExplosionEffect(0, false);
  ASSERT_TRUE(mate);
  EXPECT_EQ(mate->transform.position().x, 6) << "the partner once the lead is down";
  // The knocked-out lead is still in the scene, so the nullptr below shows that a fighter at 0
  // health does not count as standing.
  Destroy(enemyMate->gameObject());
  engine.Tick();
  EXPECT_EQ(eh->GenExplosionEffect(0, false), nullptr) << "nobody of that side standing";
  EXPECT_TRUE(eh->GenExplosionEffect(0, true)) << "the other side still has its fighters";
  playerLead->health = 0;
  EXPECT_EQ(eh->GenExplosionEffect(0, true)->transform.position().x, -1);

  // Passing an object instead of a flag takes its whole position, including the depth of 5 that
  // the other explosions set to 0.
  GameObject* placed = eh->GenExplosionEffect(1, target);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->transform.position(), target->transform.position());

  // A bad index or a missing object yields nullptr and no blast; the cast selects the overload
  // that takes an object.
  EXPECT_EQ(eh->GenExplosionEffect(6, true), nullptr);
  EXPECT_EQ(eh->GenExplosionEffect(-1, target), nullptr);
  EXPECT_EQ(eh->GenExplosionEffect(0, static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST(Particles, BurstsMirrorWithFacingAndThinOutOverTheirLife) {
  Engine engine;
  GameObject* obj = engine.CreateObject("Burst");
  auto* p = obj->AddComponent<ParticleSystem>();
  p->count = 8;
  // With no spread, angle 0 and a single speed, all particles share one path: 4 m/s for 0.5 s is x
  // 2, mirrored to -2 once the object turns.
  p->spread = 0;
  p->angle = 0;
  p->speedMin = p->speedMax = 4;
  p->startLifetime = 1;
  EXPECT_EQ(p->ParticlesAt(0).size(), 8u);
  for (const auto& part : p->ParticlesAt(0.5f)) EXPECT_NEAR(part.position.x, 2, 1e-4f);
  obj->transform.SetEulerAngles({0, 180, 0});
  for (const auto& part : p->ParticlesAt(0.5f)) EXPECT_NEAR(part.position.x, -2, 1e-4f);
  // Lives differ between particles, so some are gone by 0.8 s, and none outlasts startLifetime.
  EXPECT_LT(p->ParticlesAt(0.8f).size(), 8u);
  EXPECT_TRUE(p->ParticlesAt(1.01f).empty());
  // Every particle at 0.3 s, facing left, with gravity: straight out at 4 m/s, fallen
  // half g t squared, part of the way from the start colour to the end colour.
  p->gravity = 10;
  // Red is 1 at both ends and must not change. Green and alpha both run from 1 to 0, so they stay
  // equal: at 0.3 s a life of 0.55 s leaves about 0.45 and a life of 1 s leaves 0.7.
  p->color = {1, 1, 1};
  p->alpha = 1;
  p->endColor = {1, 0, 0};
  p->endAlpha = 0;
  const auto at = p->ParticlesAt(0.3f);
  ASSERT_EQ(at.size(), 8u) << "none has lived its life yet (each lives at least 0.55 s)";
  for (const auto& part : at) {
    // 4 m/s for 0.3 s is 1.2 to the left. Gravity 10 gives a fall of 0.5 * 10 * 0.09 = 0.45 and a
    // downward speed of 3.
    EXPECT_NEAR(part.position.x, -1.2f, 1e-4f);
    EXPECT_NEAR(part.position.y, -0.45f, 1e-4f);
    EXPECT_NEAR(part.velocity.x, -4, 1e-4f);
    EXPECT_NEAR(part.velocity.y, -3, 1e-4f);
    EXPECT_FLOAT_EQ(part.color.r, 1);
    EXPECT_LT(part.color.g, 1);
    EXPECT_GT(part.color.g, 0.3f) << "0.3 s of a life of 0.55 to 1 s";
    EXPECT_FLOAT_EQ(part.color.g, part.color.a);
    EXPECT_LT(part.size, p->startSize * 1.3f);
    EXPECT_GT(part.size, p->endSize * 0.7f);
  }
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST_F(Effects, DustAndExplosionObjectsRemoveThemselvesAfterTheirBurst) {
  for (const char* name : {"Dust", "GroundExplosion", "SkyExplosion", "ColumnBlast"}) {
    SCOPED_TRACE(name);
    GameObject* e = engine.Instantiate(*engine.FindTemplate(name), {1, 0, 0}, {});
    // The Ref tests false once the object is destroyed, which the plain pointer could not show.
    // The life is read now, while the object surely exists.
    Ref<GameObject> ref(e);
    const float life = e->GetComponent<ParticleSystem>()->startLifetime;
    // Checks both sides of the end: with a life of 1 s the object must stand after 58 ticks and be
    // gone after 62.
    engine.RunTicks(static_cast<int>(life * 60) - 2);
    EXPECT_TRUE(ref) << "still bursting";
    engine.RunTicks(4);
    EXPECT_FALSE(ref);
  }
}

}  // namespace
}  // namespace sl
