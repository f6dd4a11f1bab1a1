// The character selection panel of the menu: walks through the picks the chosen mode needs
// (solo and training: fighter, opponent, stage; team: four fighters, stage; survival: one
// fighter), stores each in the saved data and loads the battle.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class CharButton;
class Image;
class Text;

class CharSelectionControler : public Component {
  SL_COMPONENT(CharSelectionControler, Component)
 public:
  // Not the stored "mode" numbers (1 solo and training, 2 team, 3 survival): Play translates.
  enum class MODE { SOLO = 0, TEAM = 1, SURVIVAL = 2, TRAINING = 3 };
  static constexpr int kTeamSize = 4;  // positions 0 and 1 the player's side, 2 and 3 the opponents

  static Ref<CharSelectionControler> instance;

  MODE currentMode = MODE::SOLO;
  bool isVersus = false;            // the versus screen's group in place of the mode's own
  std::vector<std::string> icons;   // portrait of each character index
  std::vector<std::string> stages;  // picture of each stage button
  std::vector<Ref<CharButton>> charButtons;
  std::vector<Ref<CharButton>> stageButtons;  // button 0: a random stage
  Ref<CharButton> currentSelectedButton;
  int currentIndex = 0;
  bool isSelectingPlayer = true;
  int currentIndexInTeam = 0;
  Ref<Image> singlePlayerIcon, singleEnemyIcon, survivalPlayerIcon;
  std::vector<Ref<Image>> teamCharIcons;
  std::string blackSprite;
  Ref<GameObject> singlePlayerBtn, singleEnemyBtn;
  Ref<GameObject> playerTeamBtn, enemyTeamBtn;
  Ref<GameObject> singleGroup, teamGroup, survivalGroup, versusGroup;
  Ref<GameObject> charactersPanel, stagePanel;
  Ref<GameObject> randomBtn, startGameBtn;
  // The fighter grid's title names the mode and the pick under way (one entry per MODE).
  Ref<Text> titleTxt;
  std::vector<std::string> playerTitles, opponentTitles;
  // Team slots: frame of each position, coloured confirmed, being chosen or still empty;
  // the portrait of the one being chosen is shown faded until it is added.
  std::vector<Ref<Image>> teamSlotFrames;
  Vec3 pickedColor{0.3f, 0.62f, 0.4f}, choosingColor{0.95f, 0.75f, 0.2f},
      emptyColor{0.3f, 0.33f, 0.48f};
  float choosingAlpha = 0.45f;
  // Why a touched fighter cannot be had; {price} and {short} stand for the numbers.
  Ref<Text> messageTxt;
  std::string notEnoughCoinsText = "COSTS {price} COINS: {short} MORE NEEDED";
  std::string notForSaleText = "NOT FOR SALE";
  // A purchase that could not be written: nothing was taken.
  std::string notSavedText = "CANNOT BUY NOW: THE SAVE FILE CANNOT BE WRITTEN";
  // An opponent-only fighter touched while the player's side is being chosen.
  std::string opponentOnlyText = "OPPONENT ONLY: CHOOSE IT AS AN OPPONENT";
  // A locked fighter the coins can pay for is bought on a second touch, after this question
  // ({name} and {price} stand for the fighter and its price).
  std::string buyQuestionText = "BUY {name} FOR {price} COINS? TAP AGAIN TO BUY";
  // A step left while no fighter the player may have is chosen.
  std::string noPickText = "CHOOSE A FIGHTER FIRST";
  // The versus screen's titles: the player's pick, then the opponent's.
  std::vector<std::string> versusTitles;
  int pendingBuy = -1;  // the fighter whose price was just asked, or -1

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // Refuses an opponent-only fighter (with the message) while the player's side is chosen.
  void ProcessSelectChar(int indexOfChar);
  // The pick under way is the player's fighter or a team mate (not an opponent).
  bool PicksForPlayerSide() const;
  void SelectCharSolo(int indexOfChar);
  void SelectCharTeamBattle(int indexOfChar);
  void SelectCharSurvival(int indexOfChar);
  void SelectButtonClick(int i);
  void NextInSelectSingle();
  void NextInSelectTeam();
  void NextInSurvival();
  void ShowSelectStagePanel();
  void SelectStage(int indexOfStage);
  void Play();
  void RandomBtnClick();
  void ResetBtnClick();
  void BackBtnClick();
  // A locked fighter was touched that the coins do not buy (price < 0: never for sale).
  void ShowCannotBuy(int price, int coins);
  // A purchase the save file could not take.
  void ShowCannotSave() { ShowMessage(notSavedText); }
  // Asks before a purchase; true when this touch confirms the question asked before it.
  bool ConfirmBuy(int indexOfChar, int price);
  // Whether the pick under way may take this fighter (unlocked, or an opponent only for an
  // opponent's place).
  bool CanPick(int indexOfChar) const;
  // Marks the first fighter the pick under way may take, storing nothing: the screen's own
  // start, not the player's choice.
  void ClickFirstFighter();
  void ShowTitle();
  // The line under the grid: why a fighter cannot be had, or a question; empty hides it.
  void ShowMessage(const std::string& text);

 private:
  bool IsTeam() const { return currentMode == MODE::TEAM; }
  bool IsSurvival() const { return currentMode == MODE::SURVIVAL; }
  void ShowModeGroup();
  void ShowTeamSlots();
  // Highlights the fighter button and puts its portrait into the preview.
  void Highlight(int indexOfChar, const Ref<Image>& preview);
  // Refuses a step without a valid pick, saying so.
  bool RefuseWithoutPick();
  bool StoredPicksPlayable() const;
  std::string IconOf(int indexOfChar) const;
  bool byPlayer_ = true;  // false while the screen marks its own start
};

}  // namespace sl
