/*
 * Builds a small fight in code, with no game data loaded, and prints what happens tick by tick.
 * MakeFighter assembles each fighter from components and the clips of DemoClips; RunHeadlessDemo
 * then steers Red through the controller's own methods while Blue gets no orders. Each tick first
 * decides from the current positions, then advances the engine, then reports what changed.
 */
#include "app/demo.h"

#include <ostream>

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/rigidbody2d.h"

namespace sl {

namespace {

using State = PlayerController::type_state;
using Side = PlayerController::type_object;

// The events drive the fight: CastAttack fires at 0.12 s of an attack clip and
// ReturnIdleAfterAttack starts at 0.2 s, before the clip's end at 0.3 s. Only the third attack
// passes 1 to CastAttack.
std::shared_ptr<const AnimatorController> DemoClips() {
  std::vector<AnimationClip> clips;
  auto add = [&](ClipBuilder b) { clips.push_back(b.Build()); };
  add(ClipBuilder("Start", 0.5f).Event(0.5f, "StartEnd"));
  for (const char* loop : {"Idle", "Move", "FastMove", "Charge"})
    add(ClipBuilder(loop, 0.5f).Loop());
  for (const char* hold : {"Jump", "Damaged", "Die", "Defend"}) add(ClipBuilder(hold, 0.4f).Hold());
  for (int i = 1; i <= 3; ++i)
    add(ClipBuilder("Attack" + std::to_string(i), 0.3f)
            .Event(0.12f, "CastAttack", i == 3 ? 1 : 0)
            .RoutineEvent(0.2f, "ReturnIdleAfterAttack"));
  return MakeController(std::move(clips), "Start");
}

// Sets up a template and returns an instance of it. The AI is switched off so that the demo loop
// alone gives orders, and an ENEMY is turned 180 degrees to face the other fighter.
GameObject* MakeFighter(Engine& engine, const char* name, Side side, float x) {
  GameObject* t = engine.templates().CreateObject(name);
  t->AddComponent<Rigidbody2D>()->fixedRotation = true;
  t->AddComponent<BoxCollider2D>()->size = {0.8f, 1.6f, 0};
  auto* pc = t->AddComponent<PlayerController>();
  pc->attackDamages = {6, 7, 12};
  pc->attackLength = 1.2f;
  pc->shockXForce = 200;
  pc->shockYFoce = 250;
  t->AddComponent<AI>()->SetEnabled(false);
  t->AddComponent<Animator>()->SetController(DemoClips());
  GameObject* f = engine.Instantiate(*t, {x, 0.5f, 0}, {0, side == Side::ENEMY ? 180.0f : 0, 0});
  f->GetComponent<PlayerController>()->currentTypeObject = side;
  return f;
}

}  // namespace

int RunHeadlessDemo(std::uint64_t seed, std::ostream& out) {
  Engine engine(EngineConfig{seed, false});
  GameObject* ground = engine.CreateObject("Ground");
  ground->tag = "Ground";
  ground->SetLayer(NameToLayer("Ground"));
  ground->transform.SetPosition({0, -0.5f, 0});
  ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  ground->AddComponent<BoxCollider2D>()->size = {30, 1, 0};

  auto* red = MakeFighter(engine, "Red", Side::PLAYER, -3)->GetComponent<PlayerController>();
  auto* blue = MakeFighter(engine, "Blue", Side::ENEMY, 3)->GetComponent<PlayerController>();
  out << "Strikeline headless demo (seed " << seed << "): Red walks up to Blue and strikes.\n";

  bool landed = false;
  std::string lastRed, lastBlue;
  for (int tick = 1; tick <= 600; ++tick) {
    float gap =
        blue->gameObject()->transform.position().x - red->gameObject()->transform.position().x;
    // Red waits for 60 ticks, one second, which outlasts the 0.5 s "Start" clip. It then walks
    // only from IDLE, so a walk under way is not started again, and strikes from a gap of 1.0,
    // inside its attackLength of 1.2.
    if (tick > 60) {
      if (gap > 1.0f && red->currentState == State::IDLE) red->ChangeToMoveRight();
      if (gap <= 1.0f) {
        red->StopMove();
        red->StartDoingCombo();
      }
    }
    engine.Tick();
    auto* redAnim = red->GetComponent<Animator>();
    if (!landed && tick > 10 && red->GetComponent<Rigidbody2D>()->velocity().y == 0) {
      landed = true;
      out << "  tick " << tick << ": both fighters stand on the ground at y = "
          << red->gameObject()->transform.position().y << "\n";
    }
    // A line is printed only when the clip's name changes, or each tick would add one.
    if (redAnim->currentState() != lastRed) {
      lastRed = redAnim->currentState();
      out << "  tick " << tick << ": Red plays \"" << lastRed
          << "\" at x = " << red->gameObject()->transform.position().x << "\n";
    }
    std::string b = blue->GetComponent<Animator>()->currentState();
    if (b != lastBlue) {
      lastBlue = b;
      out << "  tick " << tick << ": Blue plays \"" << b << "\", health " << blue->health << "\n";
    }
    if (blue->health <= 0) {
      out << "  tick " << tick << ": Blue is down.\n";
      break;
    }
  }
  out << "Result: Red health " << red->health << ", Blue health " << blue->health << ", "
      << engine.frameCount() << " ticks (" << engine.frameCount() / 60.0 << " s of game time).\n";
  return 0;
}

}  // namespace sl
