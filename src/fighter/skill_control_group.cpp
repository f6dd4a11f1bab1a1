/*
 * Draws the state of the skill buttons from values pushed in by the cooldown code; it keeps no
 * timer of its own. Calls arrive through the shared instance, which is set in Awake.
 */
#include "fighter/skill_control_group.h"

#include <cmath>
#include <string>

#include "fighter/skill_readout.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

Ref<SkillControlGroup> SkillControlGroup::instance;

SL_DEFINE_COMPONENT(SkillControlGroup) {
  b.Field("skillBtns", &SkillControlGroup::skillBtns);
  b.Field("overlayBtn", &SkillControlGroup::overlayBtn);
  b.Field("secondsTxt", &SkillControlGroup::secondsTxt);
  b.Op("UseSkill", &SkillControlGroup::UseSkill);
}

void SkillControlGroup::Awake() { instance = Ref<SkillControlGroup>(this); }

void SkillControlGroup::UpdateSkillBtnStatus(int indexOfBtn, float value) {
  if (indexOfBtn < 0 || static_cast<std::size_t>(indexOfBtn) >= overlayBtn.size()) return;
  if (Image* overlay = overlayBtn[indexOfBtn].get()) overlay->SetFillAmount(value);
}

// Has its own bounds check because secondsTxt may be shorter than overlayBtn.
void SkillControlGroup::ShowSkillSeconds(int indexOfBtn, float seconds) {
  if (indexOfBtn < 0 || static_cast<std::size_t>(indexOfBtn) >= secondsTxt.size()) return;
  // 2.1 seconds shows as 3, and 0 clears the text.
  if (Text* t = secondsTxt[indexOfBtn].get())
    t->SetText(seconds > 0 ? std::to_string(static_cast<int>(std::ceil(seconds))) : "");
}

// Covers the button at once; later cooldown updates uncover it.
void SkillControlGroup::UseSkill(int index) { UpdateSkillBtnStatus(index, 1); }

void SkillControlGroup::NotReady(int indexOfBtn) {
  if (SkillReadout* readout = SkillReadout::instance.get()) readout->NotReady(indexOfBtn);
}

}  // namespace sl
