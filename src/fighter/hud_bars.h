// The match HUD's bars as the fighter and the health watcher drive them: health of each
// side and the player's defend energy. Each keeps the last value it was given.
#pragma once
#include "platform/engine.h"

namespace sl {

class Slider;

class HudBar : public Component {
  SL_COMPONENT(HudBar, Component)
 public:
  Ref<Slider> slider;
  float value = 1;
  virtual void SetValue(float v);
};

class PlayerHealthBar : public HudBar {
  SL_COMPONENT(PlayerHealthBar, HudBar)
 public:
  static Ref<PlayerHealthBar> instance;
  void Awake() override { instance = Ref<PlayerHealthBar>(this); }
};

class EnemyHealthBar : public HudBar {
  SL_COMPONENT(EnemyHealthBar, HudBar)
 public:
  static Ref<EnemyHealthBar> instance;
  void Awake() override { instance = Ref<EnemyHealthBar>(this); }
};

class PlayerDefendBar : public HudBar {
  SL_COMPONENT(PlayerDefendBar, HudBar)
 public:
  static Ref<PlayerDefendBar> instance;
  void Awake() override { instance = Ref<PlayerDefendBar>(this); }
};

}  // namespace sl
