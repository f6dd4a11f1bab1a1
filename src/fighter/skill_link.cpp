// Holds the skill framework's link for the fighters below it.
#include "fighter/skill_link.h"

namespace sl {

namespace {
const SkillLink*& Registered() {
  static const SkillLink* link = nullptr;
  return link;
}
}  // namespace

const SkillLink& Skills() {
  static const SkillLink none;
  const SkillLink* link = Registered();
  return link ? *link : none;
}

void RegisterSkillLink(const SkillLink& link) { Registered() = &link; }

}  // namespace sl
