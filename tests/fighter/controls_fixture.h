// The fighter stage with a match around it: holder and spawner, the stage limits, the
// health watcher, and the HUD and on-screen controls built from their data files.
#pragma once
#include "fighter/fighter_fixture.h"
#include "fighter/hud_bars.h"
#include "fighter/input_controller.h"
#include "fighter/skill_control_group.h"
#include "platform/data/template_loader.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "skills/catalogue/teleport_script.h"

namespace sl::test {

// The fighter clips with the teleport step the fighters' data gives their "Teleport" clip.
inline std::shared_ptr<const AnimatorController> ClipsWithTeleportStep() {
  auto c = std::make_shared<AnimatorController>(*FighterClips());
  for (AnimationClip& clip : c->clips)
    if (clip.state == "Teleport") {
      clip.events.insert(clip.events.begin(), AnimEvent{0.15f, "TeleportToEnemy", {}, {}});
      SortClip(clip);
    }
  return c;
}

class ControlsStage : public FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    tmpl->AddComponent<TeleportScript>()->maxRange = 3;
    tmpl->GetComponent<Animator>()->SetController(ClipsWithTeleportStep());
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTemplateFolder(engine, Resources::Root() + "/ui", errors)) << errors.front();
    GameObject* match = engine.CreateObject("Match");
    holder = match->AddComponent<CharacterHolder>();
    spawner = match->AddComponent<PlayerSpawner>();
    stage = match->AddComponent<GameController>();
  }

  // Sums the registered fighters' health on its first frame and ends the match at zero.
  void AddWatcher() {
    watcher = engine.CreateObject("HealthWatcher")->AddComponent<HealthWatcher>();
  }

  // The two fighters of a solo match, registered as the spawner does.
  void SpawnSolo() {
    player = Spawn(Side::PLAYER, -2);
    enemy = Spawn(Side::ENEMY, 2, true);
    holder->AddPlayer(player);
    holder->AddEnemy(enemy);
  }

  void AddControls() {
    controls = engine.Instantiate(*engine.FindTemplate("BattleControls"));
    input = controls->GetComponent<InputController>();
  }
  void AddHud() { hud = engine.Instantiate(*engine.FindTemplate("BattleHud")); }

  Button* ButtonAt(const std::string& path) const {
    GameObject* o = controls->FindChild(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  IVec2 Centre(const std::string& path) const {
    Vec2 c = ButtonAt(path)->rectTransform()->ScreenRect().center();
    return {static_cast<int>(c.x), static_cast<int>(c.y)};
  }
  void Touch(int finger, const std::string& path) {
    IVec2 c = Centre(path);
    engine.input().Push(InputEvent::TouchDown(finger, c.x, c.y));
  }
  void Lift(int finger, const std::string& path) {
    IVec2 c = Centre(path);
    engine.input().Push(InputEvent::TouchUp(finger, c.x, c.y));
  }
  Image* Overlay(int slot) const {
    return controls->FindChild("Skills/Skill" + std::to_string(slot) + "/Overlay")
        ->GetComponent<Image>();
  }
  std::string Seconds(int slot) const {
    return controls->FindChild("Skills/Skill" + std::to_string(slot) + "/Seconds")
        ->GetComponent<Text>()
        ->text;
  }
  template <class Bar>
  float BarValue() const {
    return Bar::instance->slider->Value();
  }

  CharacterHolder* holder = nullptr;
  PlayerSpawner* spawner = nullptr;
  GameController* stage = nullptr;
  HealthWatcher* watcher = nullptr;
  PlayerController* player = nullptr;
  PlayerController* enemy = nullptr;
  GameObject* controls = nullptr;
  GameObject* hud = nullptr;
  InputController* input = nullptr;
};

}  // namespace sl::test
