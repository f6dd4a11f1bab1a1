/*
 * Gives the match's bars their behaviour: as each concrete bar wakes it publishes itself as the
 * static instance of its type, then looks for its slider. Values go through HudBar::SetValue to
 * the slider unscaled, while the health labels are written by separate calls, so a caller has to
 * update both.
 */
#include "fighter/hud_bars.h"

#include "platform/data/numbers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sl {

Ref<PlayerHealthBar> PlayerHealthBar::instance;
Ref<EnemyHealthBar> EnemyHealthBar::instance;
Ref<PlayerDefendBar> PlayerDefendBar::instance;

SL_DEFINE_COMPONENT(HudBar) {
  b.Field("slider", &HudBar::slider);
  b.Op("SetValue", &HudBar::SetValue);
}
SL_DEFINE_COMPONENT(PlayerHealthBar) {
  b.Field("playerHealthTxt", &PlayerHealthBar::playerHealthTxt);
}
SL_DEFINE_COMPONENT(EnemyHealthBar) { b.Field("enemyHealthTxt", &EnemyHealthBar::enemyHealthTxt); }
SL_DEFINE_COMPONENT(PlayerDefendBar) {}

void HudBar::FetchSlider() {
  if (!slider) slider = Ref<Slider>(GetComponent<Slider>());
}

// The value is stored even with no slider to show it; FetchSlider does not pass it on later.
void HudBar::SetValue(float v) {
  value = v;
  if (Slider* s = slider.get()) s->SetValue(v);
}

// A second bar of this type that wakes takes over the instance.
void PlayerHealthBar::Awake() {
  instance = Ref<PlayerHealthBar>(this);
  FetchSlider();
}

void EnemyHealthBar::Awake() {
  instance = Ref<EnemyHealthBar>(this);
  FetchSlider();
}

void PlayerDefendBar::Awake() {
  instance = Ref<PlayerDefendBar>(this);
  FetchSlider();
}

std::string HealthText(float health, float maxHealth) {
  return FormatFloat(health) + "/" + FormatFloat(maxHealth);
}

void PlayerHealthBar::SetPlayerHealthTxt(float health, float maxHealth) {
  if (Text* t = playerHealthTxt.get()) t->SetText(HealthText(health, maxHealth));
}

void EnemyHealthBar::SetEnemyHealthTxt(float health, float maxHealth) {
  if (Text* t = enemyHealthTxt.get()) t->SetText(HealthText(health, maxHealth));
}

}  // namespace sl
