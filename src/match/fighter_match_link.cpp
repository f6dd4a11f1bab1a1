// The match's answers to the fighters and the AI below it, read from the scene's match
// controller, spawner, holder and health watcher as they stand (a destroyed one is absent).
#include "fighter/match_link.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/health_watcher.h"
#include "match/player_spawner.h"

namespace sl {

namespace {

// The holder is reached through the spawner, so a missing spawner and an unset holder both come
// back as nullptr; callers must test for it.
CharacterHolder* Holder() {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  return spawner ? spawner->characterHolder.get() : nullptr;
}

class FighterMatchLink : public MatchLink {
 public:
  std::optional<StageSpan> WalkingLimits() const override {
    if (const GameController* gc = GameController::Instance.get())
      return StageSpan{gc->minPointX, gc->maxPointX};
    return std::nullopt;
  }
  bool TrainingMode() const override {
    return PlayerSpawner::instance && PlayerSpawner::instance->isTrainingMode;
  }
  bool TestSkillMode() const override {
    return PlayerSpawner::instance && PlayerSpawner::instance->isTestSkillMode;
  }
  bool TeamBattle() const override {
    return PlayerSpawner::instance && PlayerSpawner::instance->isTeamBattle;
  }
  void HealthChanged() override {
    if (HealthWatcher* watcher = HealthWatcher::instance.get()) watcher->UpdateHealthBar();
  }
  // There are two kinds of absence: nullopt means the slot does not exist, while a returned Ref
  // may itself be empty. With two slots, 0 and 1 return their Ref, and 2 or -1 return nullopt.
  std::optional<Ref<PlayerController>> PlayerSlot(int slot) const override {
    CharacterHolder* holder = Holder();
    if (!holder || slot < 0 || static_cast<std::size_t>(slot) >= holder->players.size())
      return std::nullopt;
    return holder->players[slot];
  }
  PlayerController* PlayerLead() const override {
    // Once the players have switched, the lead is slot 1 instead of slot 0.
    CharacterHolder* holder = Holder();
    return holder ? holder->Player(holder->hasSwitchPlayer ? 1 : 0) : nullptr;
  }
};

// Initialising this constant registers the link, so nothing has to call it by name. The link is
// static because it must outlive the lambda.
const bool registered = [] {
  static FighterMatchLink link;
  RegisterMatchLink(link);
  return true;
}();

}  // namespace

}  // namespace sl
