/*
 * Stores both sides' fighters in fixed slots and answers questions about them. Awake sizes the
 * slot lists, and until then every add is refused because there are no slots. The current indices
 * count the slots filled by AddPlayer and AddEnemy, and Extent visits only that many. SwtichPlayer
 * works across components: it releases the second fighter from its AI, then updates the controls
 * and the HUD.
 */
#include "match/character_holder.h"

#include <algorithm>

#include "ai/ai.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "match/char_icon.h"
#include "match/player_spawner.h"
#include "platform/log.h"

namespace sl {

SL_DEFINE_COMPONENT(CharacterHolder) {
  b.Priority(10);
  b.Field("playerSlots", &CharacterHolder::playerSlots);
  b.Field("enemySlots", &CharacterHolder::enemySlots);
  b.Field("currentIndexPlayer", &CharacterHolder::currentIndexPlayer);
  b.Field("currentIndexEnemy", &CharacterHolder::currentIndexEnemy);
  b.Field("hasSwitchPlayer", &CharacterHolder::hasSwitchPlayer);
  b.Op("SwtichPlayer", &CharacterHolder::SwtichPlayer);
}

void CharacterHolder::Awake() {
  // A negative scene value becomes 0 here; cast directly to size_t it would ask for an enormous
  // list.
  players.resize(static_cast<std::size_t>(std::max(playerSlots, 0)));
  enemies.resize(static_cast<std::size_t>(std::max(enemySlots, 0)));
}

namespace {

bool Put(std::vector<Ref<PlayerController>>& slots, int index, PlayerController* p,
         const char* side) {
  // The index is the side's current count, so with 2 slots the third fighter arrives with index 2
  // and is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
    Log::Error(std::string("CharacterHolder: no free ") + side + " slot for another fighter (" +
               std::to_string(slots.size()) + " slots)");
    return false;
  }
  slots[static_cast<std::size_t>(index)] = Ref<PlayerController>(p);
  return true;
}

PlayerController* At(const std::vector<Ref<PlayerController>>& slots, int slot) {
  // Out-of-range slots give null, as empty ones do, so callers need only one test.
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(slot)].get();
}

template <class Pick>
float Extent(const CharacterHolder& h, Pick pick, bool lowest) {
  // Starting from 0 affects the answer: fighters at x = 3 and x = 7 give a minimum of 0 and a
  // maximum of 7.
  float result = 0;
  auto visit = [&](const std::vector<Ref<PlayerController>>& slots, int count) {
    for (int i = 0; i < count; ++i)
      if (PlayerController* p = At(slots, i)) {
        float v = pick(p->gameObject()->transform.position());
        result = lowest ? std::min(result, v) : std::max(result, v);
      }
  };
  visit(h.players, h.currentIndexPlayer);
  visit(h.enemies, h.currentIndexEnemy);
  return result;
}

float X(Vec3 p) { return p.x; }
float Y(Vec3 p) { return p.y; }

}  // namespace

void CharacterHolder::AddPlayer(PlayerController* newPlayer) {
  // The count rises only when the fighter was stored, so it cannot run past the number of slots.
  if (Put(players, currentIndexPlayer, newPlayer, "player")) ++currentIndexPlayer;
}
void CharacterHolder::AddEnemy(PlayerController* newEnemy) {
  if (Put(enemies, currentIndexEnemy, newEnemy, "enemy")) ++currentIndexEnemy;
}
// The enemy count is not raised, so Extent includes the newcomer only if an earlier AddEnemy has
// made it at least 1.
void CharacterHolder::AddEnemySurvival(PlayerController* newE) { Put(enemies, 0, newE, "enemy"); }

float CharacterHolder::GetMinCharPosX() const { return Extent(*this, X, true); }
float CharacterHolder::GetMaxCharPosX() const { return Extent(*this, X, false); }
float CharacterHolder::GetMinCharPosY() const { return Extent(*this, Y, true); }
float CharacterHolder::GetMaxCharPosY() const { return Extent(*this, Y, false); }

PlayerController* CharacterHolder::Player(int slot) const { return At(players, slot); }
PlayerController* CharacterHolder::Enemy(int slot) const { return At(enemies, slot); }

void CharacterHolder::SwtichPlayer() {
  PlayerController* second = Player(1);
  // A missing or dead second fighter returns before the flag is set, so such a call does not use
  // up the single switch.
  if (!second || second->health <= 0 || hasSwitchPlayer) return;
  hasSwitchPlayer = true;
  // The second fighter stays in slot 1 after the switch; nothing here moves it into slot 0.
  if (PlayerController* fallen = Player(0)) Destroy(fallen->gameObject(), 2.0);
  // Both the flag and the AI component are turned off before the controls are switched, so the
  // fighter is no longer under its AI when the player takes over.
  second->autoController = false;
  if (AI* ai = second->GetComponent<AI>()) ai->SetEnabled(false);
  if (InputController* controls = InputController::instance.get()) controls->SwitchPlayer();
  // The HUD's portrait and name follow the fighter the player now steers.
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  CharIconControler* icons = CharIconControler::instance.get();
  // Entry 1 is the second team member, so the list needs at least two entries; otherwise the HUD
  // stays as it is.
  if (spawner && icons && spawner->teamCharsIndex.size() > 1)
    icons->SetIconForPlayer(spawner->teamCharsIndex[1]);
}

}  // namespace sl
