// The skill framework's answers to the fighters below it: caster records on summoned
// pieces, the side of a projectile and the hit spark.
#include "fighter/skill_link.h"
#include "skills/skill_caster.h"
#include "skills/skill_object.h"
#include "skills/struck_fighter_effects.h"

namespace sl {

namespace {

class FighterSkillLink : public SkillLink {
 public:
  void RecordCaster(GameObject& piece, PlayerController* caster) const override {
    sl::RecordCaster(piece, caster);
  }
  bool IsSkillOfEnemy(const GameObject& obj) const override {
    const auto* skill = obj.GetComponent<SkillObject>();
    return skill && skill->isSkillOfEnemy;
  }
  void HitSpark(GameObject* target) const override {
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenRandomSkillEffect(target);
  }
};

const bool registered = [] {
  static const FighterSkillLink link;
  RegisterSkillLink(link);
  return true;
}();

}  // namespace

}  // namespace sl
