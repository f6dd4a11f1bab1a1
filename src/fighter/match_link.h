// What the fighters and the computer players ask of the match they fight in. The match sits
// above them and answers through the one link it registers at start-up; with none, every
// answer is that of no match (a lone fighter).
#pragma once
#include <optional>

#include "platform/ref.h"

namespace sl {

class PlayerController;

struct StageSpan {
  float minX, maxX;
};

class MatchLink {
 public:
  virtual ~MatchLink() = default;

  // The match controller's walking limits; none without a match controller.
  virtual std::optional<StageSpan> WalkingLimits() const { return std::nullopt; }
  virtual bool TrainingMode() const { return false; }
  virtual bool TestSkillMode() const { return false; }
  // Read by the opponents' AI to pick its tuning catalogue.
  virtual bool TeamBattle() const { return false; }
  // A fighter's health changed: both sides are totalled again, the fallen removed.
  virtual void HealthChanged() {}
  // What the player side's slot holds (maybe a fallen fighter); none without such a slot.
  virtual std::optional<Ref<PlayerController>> PlayerSlot(int) const { return std::nullopt; }
  // The fighter the player leads: slot 0, or slot 1 once control has passed to it.
  virtual PlayerController* PlayerLead() const { return nullptr; }
};

// The registered link, or one that answers as no match does.
MatchLink& CurrentMatch();
// Called once by the match layer before main.
void RegisterMatchLink(MatchLink& link);

}  // namespace sl
