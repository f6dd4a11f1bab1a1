#include "fighter/skill_control_group.h"

#include "platform/ui/image.h"

namespace sl {

Ref<SkillControlGroup> SkillControlGroup::instance;

SL_DEFINE_COMPONENT(SkillControlGroup) {
  b.Field("skillBtns", &SkillControlGroup::skillBtns);
  b.Field("overlayBtn", &SkillControlGroup::overlayBtn);
  b.Op("UseSkill", &SkillControlGroup::UseSkill);
}

void SkillControlGroup::Awake() { instance = Ref<SkillControlGroup>(this); }

void SkillControlGroup::UpdateSkillBtnStatus(int indexOfBtn, float value) {
  if (indexOfBtn < 0 || static_cast<std::size_t>(indexOfBtn) >= overlayBtn.size()) return;
  if (Image* overlay = overlayBtn[indexOfBtn].get()) overlay->SetFillAmount(value);
}

void SkillControlGroup::UseSkill(int index) { UpdateSkillBtnStatus(index, 1); }

}  // namespace sl
