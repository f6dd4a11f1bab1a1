// The match HUD's bars: health of each side and the player's defend energy. Each drives
// the slider widget on its own object and keeps the last value it was given.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Slider;
class Text;

class HudBar : public Component {
  SL_COMPONENT(HudBar, Component)
 public:
  Ref<Slider> slider;
  float value = 1;
  virtual void SetValue(float v);

 protected:
  void FetchSlider();  // the slider on this object, unless the data named one
};

// "85.5/100": each number in its shortest form.
std::string HealthText(float health, float maxHealth);

class PlayerHealthBar : public HudBar {
  SL_COMPONENT(PlayerHealthBar, HudBar)
 public:
  Ref<Text> playerHealthTxt;
  static Ref<PlayerHealthBar> instance;
  void Awake() override;
  void SetPlayerHealthTxt(float health, float maxHealth);
};

class EnemyHealthBar : public HudBar {
  SL_COMPONENT(EnemyHealthBar, HudBar)
 public:
  Ref<Text> enemyHealthTxt;
  static Ref<EnemyHealthBar> instance;
  void Awake() override;
  void SetEnemyHealthTxt(float health, float maxHealth);
};

class PlayerDefendBar : public HudBar {
  SL_COMPONENT(PlayerDefendBar, HudBar)
 public:
  static Ref<PlayerDefendBar> instance;
  void Awake() override;
};

}  // namespace sl
