// Until the fighter data files exist, eight plain fighters under the roster's names stand
// in for them, so the battle scene loads and its flow can be tested.
#pragma once
#include <filesystem>

#include "fighter/fighter_fixture.h"
#include "platform/resources.h"

namespace sl::test {

inline void AddStandInRosterIfMissing(Engine& engine) {
  std::error_code ec;
  if (std::filesystem::is_directory(Resources::Root() + "/fighters", ec)) return;
  static const char* names[] = {"Brennic", "Corvel",  "Oskel",   "Vaskor",
                                "Plumbek", "Glassen", "Marotte", "Rubeck"};
  for (const char* name : names) {
    GameObject* t = engine.templates().CreateObject(name);
    t->tag = "Player";
    t->AddComponent<Rigidbody2D>()->fixedRotation = true;
    t->AddComponent<BoxCollider2D>()->size = {0.8f, 1.6f};
    auto* pc = t->AddComponent<PlayerController>();
    pc->health = 100;
    pc->attackDamages = {5, 6, 10};
    pc->skillAttackDamages = {20, 25, 30};
    for (int i = 1; i <= 3; ++i) {
      auto* slot = t->AddComponent<SkillStatus>();
      slot->indexSkill = i;
      pc->skillStatus.emplace_back(slot);
    }
    t->AddComponent<AI>()->SetEnabled(false);
    t->AddComponent<DefendAI>();
    t->AddComponent<SkillHelper>();
    t->AddComponent<Animator>()->SetController(FighterClips());
  }
}

}  // namespace sl::test
