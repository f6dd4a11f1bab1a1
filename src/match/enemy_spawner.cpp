/*
 * Start turns the saved enemy index into a template, instantiates it at the spawn point and marks
 * the copy as the opponent by type, tag, palette and AI switch. enemyController is filled last, so
 * it stays unset in test mode, when nothing can be placed, or when the copy has no
 * PlayerController.
 */
#include "match/enemy_spawner.h"

#include "ai/ai.h"
#include "fighter/fighter_figure.h"
#include "fighter/player_controller.h"
#include "platform/log.h"
#include "progress/saved_data.h"

namespace sl {

Ref<EnemySpawner> EnemySpawner::instance;

SL_DEFINE_COMPONENT(EnemySpawner) {
  b.Priority(10);
  b.Field("enemies", &EnemySpawner::enemies);
  b.Field("spawnPoint", &EnemySpawner::spawnPoint);
  b.Field("isTestMode", &EnemySpawner::isTestMode);
  b.Field("isAIOn", &EnemySpawner::isAIOn);
}

void EnemySpawner::Awake() { instance = Ref<EnemySpawner>(this); }

void EnemySpawner::Start() {
  if (isTestMode) return;
  int index = ReadSaved(savedkey::kEnemyIndex);
  if (index < 0 || index >= static_cast<int>(enemies.size())) {
    Log::Warn("EnemySpawner: stored \"enemyIndex\" = " + std::to_string(index) +
              " is outside its " + std::to_string(enemies.size()) + " templates; using 0");
    index = 0;
  }
  // With an empty list even index 0 is out of range, so emptiness is tested before indexing; an
  // unset entry ends in the same error.
  const GameObject* tmpl =
      enemies.empty() ? nullptr : enemies[static_cast<std::size_t>(index)].get();
  if (!tmpl || !spawnPoint) {
    Log::Error("EnemySpawner: no template or spawn point; nothing placed");
    return;
  }
  GameObject* obj =
      Instantiate(*tmpl, spawnPoint->transform.position(), spawnPoint->transform.eulerAngles());
  auto* enemy = obj->GetComponent<PlayerController>();
  if (!enemy) return;
  // The type is what separates the sides: the palette search below compares only against fighters
  // marked PLAYER.
  enemy->currentTypeObject = PlayerController::type_object::ENEMY;
  obj->tag = "Enemy";
  // Against a copy of the player's own fighter it wears the second palette, so the two can
  // be told apart.
  for (const PlayerController* other : gameObject()->scene()->FindObjectsOfType<PlayerController>())
    if (other != enemy && other->currentTypeObject == PlayerController::type_object::PLAYER &&
        other->gameObject()->name == obj->name)
      if (auto* figure = obj->GetComponent<FighterFigure>()) figure->secondPalette = true;
  if (AI* ai = obj->GetComponent<AI>()) ai->SetEnabled(isAIOn);
  enemyController = Ref<PlayerController>(enemy);
}

}  // namespace sl
