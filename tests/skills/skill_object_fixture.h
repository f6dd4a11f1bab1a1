// A headless stage for skill object tests: the fighter stage with the game's data loaded (the
// layer matrix, the effects and every skill template), a camera looking at it, the battle's
// effect helpers and both sound managers. Skill objects are placed as a summoner places them:
// a copy of a template at a point, turned, with a side (or a caster).
#pragma once
#include <algorithm>
#include <string>

#include "fighter/fighter_fixture.h"
#include "match/game_data.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "skills/skill_caster.h"
#include "skills/skill_object.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_maregal.h"
#include "sound/maregal_sound_manager.h"
#include "sound/sound_manager.h"

namespace sl::test {

class SkillStage : public FighterStage {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameData(engine, errors)) << errors.front();
    FighterStage::SetUp();
    GameObject* cam = engine.CreateObject("Camera");
    cam->AddComponent<Camera2D>()->orthographicSize = 5;  // 17.8 m by 10 m
    cam->transform.SetPosition({0, 2, -10});
    GameObject* sound = engine.CreateObject("Sound");
    sound->AddComponent<SoundManager>();
    sound->AddComponent<MaregalSoundManager>();
    engine.Instantiate(*engine.FindTemplate("Effects"), {}, {});
    engine.Tick();  // the helpers take their places
    DefaultNullAudio().ClearRecord();
  }
  void TearDown() override { Log::SetEcho(true); }

  // A copy of a skill template of that side, as a summoner makes one.
  GameObject* Cast(const std::string& name, Side side, Vec2 at, bool faceLeft = false) {
    const GameObject* t = engine.FindTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    GameObject* o = engine.Instantiate(*t, {at.x, at.y, 0}, {0, faceLeft ? 180.0f : 0, 0});
    SetSide(*o, side);
    return o;
  }
  // The same, cast by a fighter: its side and itself recorded on the piece.
  GameObject* CastBy(const std::string& name, PlayerController* caster, Vec2 at,
                     bool faceLeft = false) {
    GameObject* o = Cast(name, caster->currentTypeObject, at, faceLeft);
    if (o) RecordCaster(*o, caster);
    return o;
  }
  static void SetSide(GameObject& o, Side side) {
    for (auto* s : o.GetComponents<SkillObjectMaregal>()) s->skillType = side;
    for (auto* s : o.GetComponents<SkillObject>()) s->isSkillOfEnemy = side == Side::ENEMY;
    for (auto* z : o.GetComponents<SkillObjectDontDestroy>())
      z->isSkillOfEnemy = side == Side::ENEMY;
    for (auto& child : o.children()) SetSide(*child, side);
  }

  static int Heard(const std::string& clip) {
    const auto& p = DefaultNullAudio().played();
    return static_cast<int>(
        std::count_if(p.begin(), p.end(), [&](const auto& x) { return x.name == clip; }));
  }
  static bool Lying(PlayerController* p) {  // knocked down by a strong hit
    return p->GetComponent<Animator>()->currentState() == "Die";
  }
  static bool Staggered(PlayerController* p) {  // shaken by a light hit or a stun
    return p->GetComponent<Animator>()->currentState() == "Damaged";
  }
  // Copies of a template standing in the scene now.
  int Count(const std::string& name) {
    int n = 0;
    for (auto& root : engine.activeScene().roots()) n += root->name == name;
    return n;
  }
};

}  // namespace sl::test
