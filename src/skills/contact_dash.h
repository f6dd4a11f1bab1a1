// The dash that goes through its opponents: every frame the fighter moves on, each hostile
// fighter in reach is turned and takes a light hit while the contact count is below its
// limit (the dash slows meanwhile), and then one fighter takes a single strong last hit.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class UtilSkillHelper;

struct ContactDashTuning {
  float reach = 1;
  float damage = 0;
  float fastSpeed = 0;  // with nobody in reach
  float slowSpeed = 0;  // while hitting
  float maxContacts = 0;
  bool lightHitSound = true;
};

struct ContactDashRun {
  float& moveSpeed;
  float& contacts;  // frames with someone in reach so far
  bool& hasLastHit;
};

void ContactDashStep(PlayerController& fighter, UtilSkillHelper* look, ContactDashRun run,
                     const ContactDashTuning& tuning);

}  // namespace sl
