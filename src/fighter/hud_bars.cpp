#include "fighter/hud_bars.h"

#include "platform/ui/slider.h"

namespace sl {

Ref<PlayerHealthBar> PlayerHealthBar::instance;
Ref<EnemyHealthBar> EnemyHealthBar::instance;
Ref<PlayerDefendBar> PlayerDefendBar::instance;

SL_DEFINE_COMPONENT(HudBar) {
  b.Field("slider", &HudBar::slider);
  b.Op("SetValue", &HudBar::SetValue);
}
SL_DEFINE_COMPONENT(PlayerHealthBar) {}
SL_DEFINE_COMPONENT(EnemyHealthBar) {}
SL_DEFINE_COMPONENT(PlayerDefendBar) {}

// The slider widget is set by the HUD work; the bar keeps the value either way.
void HudBar::SetValue(float v) { value = v; }

}  // namespace sl
