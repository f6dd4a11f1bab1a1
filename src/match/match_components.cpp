/*
 * Records what the match asks for and starts the fighters, with little logic of its own.
 * GameController counts the game-over and next-enemy calls, CharacterHolder keeps both sides'
 * fighters by slot, and PlayerSpawner finds that holder on its own object in Awake. StartGame then
 * uses the slots to switch on the AI, so the fighters have to be added before it runs.
 */
#include <algorithm>

#include "ai/ai.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/player_spawner.h"

namespace sl {

Ref<GameController> GameController::Instance;
Ref<PlayerSpawner> PlayerSpawner::instance;

SL_DEFINE_COMPONENT(GameController) {
  b.Priority(30);
  b.Field("minPointX", &GameController::minPointX);
  b.Field("maxPointX", &GameController::maxPointX);
  b.RoutineNamed("GameOver", &GameController::GameOver);
  b.Op("GenNextEnemy", &GameController::GenNextEnemy);
}
void GameController::Awake() { Instance = Ref<GameController>(this); }
Routine GameController::GameOver() {
  ++gameOverCalls;
  // Without co_return this would be a plain function with no Routine to return.
  co_return;
}
void GameController::GenNextEnemy() { ++nextEnemyCalls; }

SL_DEFINE_COMPONENT(PlayerSpawner) {
  b.Priority(10);
  b.Field("isTestSkillMode", &PlayerSpawner::isTestSkillMode);
  b.Field("isTeamBattle", &PlayerSpawner::isTeamBattle);
  b.Field("mode", &PlayerSpawner::mode);
  b.Field("isTrainingMode", &PlayerSpawner::isTrainingMode);
  b.Op("StartGame", &PlayerSpawner::StartGame);
}
void PlayerSpawner::Awake() {
  instance = Ref<PlayerSpawner>(this);
  characterHolder = Ref<CharacterHolder>(GetComponent<CharacterHolder>());
}

namespace {
// A slot that is absent or empty is skipped, so a short team is no error.
void SwitchOnAI(const std::vector<Ref<PlayerController>>& slots, std::size_t i, bool autoSteer) {
  if (i >= slots.size() || !slots[i]) return;
  if (AI* ai = slots[i]->GetComponent<AI>()) ai->SetEnabled(true);
  if (autoSteer) slots[i]->autoController = true;
}
}  // namespace

void PlayerSpawner::StartGame() {
  if (CharacterHolder* holder = characterHolder.get();
      holder && !isTrainingMode && !isTestSkillMode) {
    SwitchOnAI(holder->enemies, 0, false);
    // Team mode adds the second opponent and the player's partner, whose autoController is set as
    // well.
    if (mode == MODE_TEAM) {
      SwitchOnAI(holder->enemies, 1, false);
      SwitchOnAI(holder->players, 1, true);
    }
  }
  // Set in training and skill tests too, where no AI is switched on.
  if (InputController* controls = InputController::instance.get()) controls->hasStart = true;
}

SL_DEFINE_COMPONENT(CharacterHolder) { b.Op("SwtichPlayer", &CharacterHolder::SwtichPlayer); }

namespace {
void Put(std::vector<Ref<PlayerController>>& slots, int index, PlayerController* p) {
  if (index < 0) return;
  // Growing leaves empty references in between: index 2 in an empty list makes three slots, the
  // first two empty.
  if (static_cast<std::size_t>(index) >= slots.size()) slots.resize(index + 1);
  slots[index] = Ref<PlayerController>(p);
}
template <class Pick>
float Extent(const CharacterHolder& h, Pick pick, bool lowest) {
  // Starting from 0 keeps the origin within the range: fighters at 3 and 5 give lowest 0 and
  // highest 5.
  float result = 0;
  auto visit = [&](const std::vector<Ref<PlayerController>>& slots, int count) {
    for (int i = 0; i < count && static_cast<std::size_t>(i) < slots.size(); ++i)
      if (PlayerController* p = slots[i].get()) {
        float v = pick(p->gameObject()->transform.position());
        result = lowest ? std::min(result, v) : std::max(result, v);
      }
  };
  visit(h.players, h.currentIndexPlayer);
  visit(h.enemies, h.currentIndexEnemy);
  return result;
}
}  // namespace

void CharacterHolder::AddPlayer(PlayerController* p) { Put(players, currentIndexPlayer++, p); }
void CharacterHolder::AddEnemy(PlayerController* e) { Put(enemies, currentIndexEnemy++, e); }
// Replaces the opponent in slot 0 and leaves currentIndexEnemy alone, so the count does not grow
// with each arrival.
void CharacterHolder::AddEnemySurvival(PlayerController* e) { Put(enemies, 0, e); }
float CharacterHolder::GetMinCharPosX() const {
  return Extent(
      *this, [](Vec3 p) { return p.x; }, true);
}
float CharacterHolder::GetMaxCharPosX() const {
  return Extent(
      *this, [](Vec3 p) { return p.x; }, false);
}
float CharacterHolder::GetMinCharPosY() const {
  return Extent(
      *this, [](Vec3 p) { return p.y; }, true);
}
float CharacterHolder::GetMaxCharPosY() const {
  return Extent(
      *this, [](Vec3 p) { return p.y; }, false);
}
void CharacterHolder::SwtichPlayer() { hasSwitchPlayer = true; }

}  // namespace sl
