/*
 * Toggles the tutorial's pause on the back key and puts the player's fighter on the stage. The
 * spawner turns the stored index into a template, instantiates it at the spawn point, sets the
 * copy up as an unsteered player and then publishes it in playerController.
 */
#include "tutorial/tutorial_match.h"

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "match/char_icon.h"
#include "platform/input.h"
#include "platform/log.h"
#include "progress/saved_data.h"

namespace sl {

Ref<TutorialFighterSpawner> TutorialFighterSpawner::instance;

SL_DEFINE_COMPONENT(TutorialMatchController) { b.Priority(30); }

SL_DEFINE_COMPONENT(TutorialFighterSpawner) {
  b.Priority(10);
  b.Field("players", &TutorialFighterSpawner::players);
  b.Field("spawnPoint", &TutorialFighterSpawner::spawnPoint);
  b.Field("health", &TutorialFighterSpawner::health);
}

// Replaces the base class's Update without calling it, so nothing the base does there happens in
// the tutorial.
void TutorialMatchController::Update() {
  const Input& input = CurrentInput();
  if (!input.GetKeyDown("Escape") && !input.GetKeyDown("Back")) return;
  if (const GameObject* help = helpPanel.get(); help && help->activeInHierarchy()) return;
  if (state() == GameState::Paused)
    Resume();
  else
    Pause();
}

void TutorialFighterSpawner::Awake() { instance = Ref<TutorialFighterSpawner>(this); }

void TutorialFighterSpawner::Start() {
  int index = ReadSaved(savedkey::kPlayerIndex);
  // With 5 fighters the valid indices are 0 to 4, so a stored 5 falls back to 0.
  if (index < 0 || index >= static_cast<int>(players.size())) {
    Log::Warn("TutorialFighterSpawner: stored \"playerIndex\" = " + std::to_string(index) +
              " is outside its " + std::to_string(players.size()) + " fighters; using 0");
    index = 0;
  }
  // The fallback index 0 does not exist in an empty roster, so emptiness is tested before
  // indexing.
  const GameObject* tmpl =
      players.empty() ? nullptr : players[static_cast<std::size_t>(index)].get();
  if (!tmpl || !spawnPoint) {
    Log::Error("TutorialFighterSpawner: no fighter template or spawn point; nothing placed");
    return;
  }
  GameObject* obj =
      Instantiate(*tmpl, spawnPoint->transform.position(), spawnPoint->transform.eulerAngles());
  auto* fighter = obj->GetComponent<PlayerController>();
  if (!fighter) {
    Log::Error("TutorialFighterSpawner: " + tmpl->name + " is not a fighter");
    // The copy is already in the scene by now and has to be removed again; playerController stays
    // unset.
    Destroy(obj);
    return;
  }
  fighter->currentTypeObject = PlayerController::type_object::PLAYER;
  obj->tag = "Player";
  // Nobody steers it: no AI, and the keyboard is the lessons'.
  fighter->autoController = true;
  if (AI* ai = obj->GetComponent<AI>()) ai->SetEnabled(false);
  // The maximum is set along with the health, so the fighter starts full instead of at odds with
  // its template's maximum.
  fighter->health = fighter->maxHealth = health;
  playerController = Ref<PlayerController>(fighter);
  // Uses the corrected index, so the icon matches the fighter placed.
  if (CharIconControler* icons = CharIconControler::instance.get()) icons->SetIconForPlayer(index);
}

}  // namespace sl
