// A headless stage for fighter tests: real engine, real Box2D ground, fighters built as
// templates with every clip the fighter code plays, instantiated like the spawner does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/ai.h"
#include "ai/defend_ai.h"
#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "fighter/skill_status.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/health_watcher.h"
#include "match/player_spawner.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/rigidbody2d.h"

namespace sl::test {

using State = PlayerController::type_state;
using Side = PlayerController::type_object;

// The clips carry the timing of a fight: their events name the fighter calls to make and their
// flags hold a field while the clip plays. Renaming a clip or an event here breaks its link with
// the fighter code.
inline std::shared_ptr<const AnimatorController> FighterClips() {
  auto c = std::make_shared<AnimatorController>();
  auto add = [&](ClipBuilder b) { c->clips.push_back(b.Build()); };
  // StartEnd fires on the clip's last moment, half a second in, so a new fighter has to be ticked
  // past it before a test gives orders.
  add(ClipBuilder("Start", 0.5f).Event(0.5f, "StartEnd"));
  add(ClipBuilder("Idle", 1).Loop());
  add(ClipBuilder("Move", 0.5f).Loop());
  add(ClipBuilder("FastMove", 0.5f).Loop());
  add(ClipBuilder("Jump", 0.5f).Hold());
  add(ClipBuilder("JumpAttack", 0.3f)
          .Flag(0, "isJumpingAtk", true)  // one jump attack per clip, or the body hangs
          .Event(0.1f, "CastAttack", 0)
          .Event(0.3f, "ChangeToDynamicBody"));
  // Builds Attack1 to Attack3, matching maxTypeAtk in the template. The first two cast with
  // argument 0 and the third with 1; the return to idle is started at 0.2, before the clip's end
  // at 0.3.
  for (int i = 1; i <= 3; ++i)
    add(ClipBuilder("Attack" + std::to_string(i), 0.3f)
            .Event(0.1f, "CastAttack", i == 3 ? 1 : 0)
            .RoutineEvent(0.2f, "ReturnIdleAfterAttack"));
  // Damaged and Die hold their last frame and carry no event, so nothing in the clip itself leaves
  // these states.
  add(ClipBuilder("Damaged", 0.3f).Hold());
  add(ClipBuilder("Die", 1).Hold());
  add(ClipBuilder("Charge", 0.5f).Loop());
  add(ClipBuilder("Defend", 0.5f).Hold().Flag(0, "isDefend", true));
  // The event at the clip's end is what brings a teleporting fighter back to idle.
  add(ClipBuilder("Teleport", 0.3f).Event(0.3f, "ChangeToIdle"));
  for (int i = 1; i <= 3; ++i)
    add(ClipBuilder("Skill" + std::to_string(i), 0.5f)
            .RoutineEvent(0.5f, "ReturnIdleAfterUseSkill"));
  c->defaultState = "Start";
  return c;
}

// gtest builds a new fixture for each test, so the engine, ground and template are never shared
// between tests. A derived fixture with its own SetUp must call this one first.
class FighterStage : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    GameObject* ground = engine.CreateObject("Ground");
    ground->tag = "Ground";
    ground->SetLayer(NameToLayer("Ground"));
    // The box is 1 high and centred at -0.5, so its top surface lies at y = 0; it reaches from x =
    // -20 to 20.
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    ground->AddComponent<BoxCollider2D>()->size = {40, 1};
    tmpl = MakeTemplate();
  }

  // The template lives in the engine's template store, apart from the active scene. Changing tmpl
  // before Spawn is how a test can vary its fighters.
  GameObject* MakeTemplate() {
    GameObject* t = engine.templates().CreateObject("TestFighter");
    t->tag = "Player";
    auto* body = t->AddComponent<Rigidbody2D>();
    body->fixedRotation = true;
    t->AddComponent<BoxCollider2D>()->size = {0.8f, 1.6f};
    auto* pc = t->AddComponent<PlayerController>();
    pc->health = 100;
    pc->normalMoveSpeed = 3;
    pc->fastMoveSpeed = 6;
    pc->jumpForce = 600;
    pc->maxTypeAtk = 3;
    pc->MAX_COMBO_TIME = 1;
    pc->delayTimeAtk = 0.3f;
    pc->attackLength = 1.5f;
    // One entry for each of the three attacks; the next list likewise has one for each of the
    // three skill slots.
    pc->attackDamages = {5, 6, 10};
    pc->skillAttackDamages = {20, 25, 30};
    pc->stunDelay = 0.4f;
    pc->shockDelay = 1;
    pc->shockXForce = 200;
    pc->shockYFoce = 300;
    pc->defendValue = 0.5f;
    // Starts equal to maxTimeDefend, so the guard is full at the outset.
    pc->currentTimeDefend = 5;
    pc->maxTimeDefend = 5;
    pc->recoverDefendSpeed = 1;
    pc->pushBackForce = 150;
    for (int i = 1; i <= 3; ++i) {
      auto* slot = t->AddComponent<SkillStatus>();
      // indexSkill counts from 1 but the vector from 0: skill 2 is skillStatus[1]. The slots must
      // be pushed in this order.
      slot->indexSkill = i;
      slot->MAX_COOLDOWN = 2;
      pc->skillStatus.emplace_back(slot);
    }
    // Disabled so that the test gives the orders; DefendAI below stays enabled.
    t->AddComponent<AI>()->SetEnabled(false);
    t->AddComponent<DefendAI>();
    t->AddComponent<SkillHelper>();
    t->AddComponent<Animator>()->SetController(FighterClips());
    return t;
  }

  // Places a fighter as the spawner does: copy, side, then its first frame.
  PlayerController* Spawn(Side side, float x, bool faceLeft = false) {
    GameObject* o = engine.Instantiate(*tmpl, {x, 0.3f, 0}, {0, faceLeft ? 180.0f : 0, 0});
    auto* pc = o->GetComponent<PlayerController>();
    pc->currentTypeObject = side;
    // The template is tagged Player, so only the enemy side needs a new tag.
    if (side == Side::ENEMY) o->tag = "Enemy";
    return pc;
  }

  // Lets the fighters land and finish their appearance.
  void Settle(int ticks = 60) { engine.RunTicks(ticks); }

  // The clip being played, which is separate from the fighter's own currentState; a test may need
  // to check both.
  std::string Anim(PlayerController* p) { return p->GetComponent<Animator>()->currentState(); }
  std::string LayerOf(PlayerController* p) { return LayerToName(p->gameObject()->layer()); }

  Engine engine;
  // Set by SetUp and owned by the engine, so tests must not delete it.
  GameObject* tmpl = nullptr;
};

}  // namespace sl::test
