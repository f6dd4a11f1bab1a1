// The tutorial's stage hands: the match controller of the lessons (pause on the back key,
// no replay key, no result) and the placing of the player's one fighter, whatever the
// stored mode says.
#pragma once
#include <vector>

#include "match/game_controller.h"
#include "platform/engine.h"

namespace sl {

class PlayerController;

// Pause and resume as in a match; the lessons never end by themselves, so there is no
// result, no reward and no replay key. The back key is the help pages' while they are open.
class TutorialMatchController : public GameController {
  SL_COMPONENT(TutorialMatchController, GameController)
 public:
  void Update() override;
};

// Places the last picked fighter (fighter 0 on a fresh install) on the player's side, with
// the keyboard off (Space and the arrows belong to the lessons) and health enough for every
// retry.
class TutorialFighterSpawner : public Component {
  SL_COMPONENT(TutorialFighterSpawner, Component)
 public:
  std::vector<Ref<GameObject>> players;  // the roster by character index (templates)
  Ref<GameObject> spawnPoint;
  float health = 10000;
  Ref<PlayerController> playerController;

  static Ref<TutorialFighterSpawner> instance;

  void Awake() override;
  void Start() override;
};

}  // namespace sl
