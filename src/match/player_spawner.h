// Places the fighters of a match from the roster at the spawn points, as the stored mode
// and picks say; lets the opponents loose when the ready countdown ends, and brings each
// next survival opponent.
#pragma once
#include <string>
#include <vector>

#include "ai/ai_info.h"
#include "fighter/player_controller.h"
#include "platform/engine.h"

namespace sl {

class CharacterHolder;

class PlayerSpawner : public Component {
  SL_COMPONENT(PlayerSpawner, Component)
 public:
  static constexpr int MODE_SOLO = 1, MODE_TEAM = 2, MODE_SURVIVAL = 3;
  static constexpr int kSpawnPoints = 4;  // player's lead, opponents' lead, their seconds
  static constexpr float kTrainingHealth = 10000;
  static constexpr float kSurvivalHeal = 0.3f;  // of the lead's maximum, per new opponent

  std::vector<Ref<GameObject>> players;     // the roster by character index (templates)
  std::vector<Ref<GameObject>> spawnPoint;  // positions and facings
  Ref<GameObject> centerPoint;
  Ref<GameObject> readyText;
  Ref<GameObject> refreshPositionBtn, helpBtn, defendBtn;
  bool isTestSkillMode = false;
  bool isTeamBattle = false;  // read by the opponents' AI to pick its tuning catalogue
  // The scene's isTeamBattle per kind of match: the stored modes it is set for. One battle
  // scene serves every mode, so the first frame sets the flag when the mode is listed.
  std::vector<int> teamBattleModes;
  int mode = MODE_SOLO;
  bool isTrainingMode = false;
  AIInfo aiInfo;
  std::vector<int> teamCharsIndex{0, 0, 0, 0};
  Ref<CharacterHolder> characterHolder;
  Ref<PlayerController> newPlayerController, newEnemyController;

  static Ref<PlayerSpawner> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  PlayerController* GenPlayer(int index);
  PlayerController* GenEnemy(int index);
  PlayerController* GenRandomEnemy();
  void StartGame();
  void RefreshBtnClick();

  int rosterSize() const { return static_cast<int>(players.size()); }

 private:
  using Side = PlayerController::type_object;
  PlayerController* Place(int index, int spawnSlot, Side side, bool aiOn, int cooldownOffset,
                          float chargeSpeed);
  // A stored pick outside the roster, or an opponent only on the player's side, reads 0.
  int StoredPick(const std::string& key, bool playerSide) const;
  void LoadAiInfo(bool team);
  // The difficulty the next opponents play at: the stored level, risen with the kills.
  void ChooseAiLevel(int kills);
  void SetUpSolo(int playerIndex, int enemyIndex);
  void SetUpTeam();
};

}  // namespace sl
