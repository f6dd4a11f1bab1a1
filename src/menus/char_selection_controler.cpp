/*
 * Takes the player from picking fighters to loading the battle, with steps that depend on
 * currentMode and isVersus. A touched fighter arrives in ProcessSelectChar, which marks it through
 * Highlight; the Next methods store the marked index, pass the turn on and finally open the stage
 * grid or, in survival, start the battle. PicksForPlayerSide tells whose turn it is, and both the
 * title and CanPick depend on it, so a turn has to change before they are used. Play judges the
 * stored picks, not the marked button.
 */
#include "menus/char_selection_controler.h"

#include <algorithm>

#include "match/game_data.h"
#include "menus/arkenn_select_char_controller.h"
#include "menus/char_button.h"
#include "menus/menu_sound.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"
#include "progress/roster.h"
#include "progress/saved_data.h"

namespace sl {

Ref<CharSelectionControler> CharSelectionControler::instance;

namespace {

void Show(const Ref<GameObject>& obj, bool on) {
  if (GameObject* o = obj.get()) o->SetActive(on);
}

void SetPicture(const Ref<Image>& img, const std::string& sprite) {
  if (Image* i = img.get()) i->sprite = sprite;
}

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  // Negative values are tested before the cast, which would turn -1 into a huge position. Callers
  // need one null check for both a bad index and an empty reference.
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(i)].get();
}

}  // namespace

SL_DEFINE_COMPONENT(CharSelectionControler) {
  using C = CharSelectionControler;
  b.Field("currentMode", &C::currentMode);
  b.Field("icons", &C::icons);
  b.Field("stages", &C::stages);
  b.Field("charButtons", &C::charButtons);
  b.Field("stageButtons", &C::stageButtons);
  b.Field("currentIndex", &C::currentIndex);
  b.Field("isSelectingPlayer", &C::isSelectingPlayer);
  b.Field("currentIndexInTeam", &C::currentIndexInTeam);
  b.Field("singlePlayerIcon", &C::singlePlayerIcon);
  b.Field("singleEnemyIcon", &C::singleEnemyIcon);
  b.Field("survivalPlayerIcon", &C::survivalPlayerIcon);
  b.Field("teamCharIcons", &C::teamCharIcons);
  b.Field("blackSprite", &C::blackSprite);
  b.Field("singlePlayerBtn", &C::singlePlayerBtn);
  b.Field("singleEnemyBtn", &C::singleEnemyBtn);
  b.Field("playerTeamBtn", &C::playerTeamBtn);
  b.Field("enemyTeamBtn", &C::enemyTeamBtn);
  b.Field("singleGroup", &C::singleGroup);
  b.Field("teamGroup", &C::teamGroup);
  b.Field("survivalGroup", &C::survivalGroup);
  b.Field("versusGroup", &C::versusGroup);
  b.Field("isVersus", &C::isVersus);
  b.Field("charactersPanel", &C::charactersPanel);
  b.Field("stagePanel", &C::stagePanel);
  b.Field("randomBtn", &C::randomBtn);
  b.Field("startGameBtn", &C::startGameBtn);
  b.Field("titleTxt", &C::titleTxt);
  b.Field("playerTitles", &C::playerTitles);
  b.Field("opponentTitles", &C::opponentTitles);
  b.Field("teamSlotFrames", &C::teamSlotFrames);
  b.Field("pickedColor", &C::pickedColor);
  b.Field("choosingColor", &C::choosingColor);
  b.Field("emptyColor", &C::emptyColor);
  b.Field("choosingAlpha", &C::choosingAlpha);
  b.Field("messageTxt", &C::messageTxt);
  b.Field("notEnoughCoinsText", &C::notEnoughCoinsText);
  b.Field("notForSaleText", &C::notForSaleText);
  b.Field("notSavedText", &C::notSavedText);
  b.Field("opponentOnlyText", &C::opponentOnlyText);
  b.Field("buyQuestionText", &C::buyQuestionText);
  b.Field("noPickText", &C::noPickText);
  b.Field("versusTitles", &C::versusTitles);
  b.Op("ProcessSelectChar", &C::ProcessSelectChar);
  b.Op("SelectCharSolo", &C::SelectCharSolo);
  b.Op("SelectCharTeamBattle", &C::SelectCharTeamBattle);
  b.Op("SelectCharSurvival", &C::SelectCharSurvival);
  b.Op("SelectButtonClick", &C::SelectButtonClick);
  b.Op("NextInSelectSingle", &C::NextInSelectSingle);
  b.Op("NextInSelectTeam", &C::NextInSelectTeam);
  b.Op("NextInSurvival", &C::NextInSurvival);
  b.Op("ShowSelectStagePanel", &C::ShowSelectStagePanel);
  b.Op("SelectStage", &C::SelectStage);
  b.Op("Play", &C::Play);
  b.Op("RandomBtnClick", &C::RandomBtnClick);
  b.Op("ResetBtnClick", &C::ResetBtnClick);
  b.Op("BackBtnClick", &C::BackBtnClick);
  b.Priority(30);
}

void CharSelectionControler::Awake() { instance = Ref<CharSelectionControler>(this); }

void CharSelectionControler::Start() {
  // A button's place in charButtons is taken as its fighter index, here for the portrait and later
  // in CanPick and Highlight.
  for (std::size_t i = 0; i < charButtons.size(); ++i)
    if (CharButton* b = charButtons[i].get()) SetPicture(b->charIcon, IconOf(static_cast<int>(i)));
  for (std::size_t i = 0; i < stageButtons.size() && i < stages.size(); ++i)
    if (CharButton* b = stageButtons[i].get()) SetPicture(b->charIcon, stages[i]);
  // A stored stage outside the buttons marks none.
  const int stage = ReadSaved(savedkey::kStage);
  // Marked through the button's own SelectStage, which also writes the stage back and reaches this
  // panel by instance; that is why Awake has to have set it already.
  if (CharButton* b = At(stageButtons, stage))
    b->SelectStage();
  else
    Log::Debug("stored stage " + std::to_string(stage) + " has no button; none is marked");
  ShowModeGroup();
  ClickFirstFighter();
}

// The turn is not reset on opening. BackBtnClick has already done that before it hid the panel.
void CharSelectionControler::OnEnable() {
  ShowModeGroup();
  ClickFirstFighter();
}

// isVersus outranks the mode: while it is set, the mode's own group stays hidden whatever
// currentMode says.
void CharSelectionControler::ShowModeGroup() {
  Show(teamGroup, !isVersus && IsTeam());
  Show(survivalGroup, !isVersus && IsSurvival());
  Show(singleGroup, !isVersus && !IsTeam() && !IsSurvival());
  Show(versusGroup, isVersus);
  ShowTitle();
  ShowMessage("");
}

void CharSelectionControler::ShowTitle() {
  Text* title = titleTxt.get();
  if (!title) return;
  const bool opponents = !PicksForPlayerSide();
  const ArkennSelectCharController* versus = ArkennSelectCharController::instance.get();
  // Versus titles need both entries, the player's at 0 and the opponent's at 1. Otherwise the
  // title is chosen by mode, and a mode without an entry leaves the old text standing.
  if (isVersus && versus && versus->isActiveAndEnabled() && versusTitles.size() >= 2) {
    title->SetText(versusTitles[opponents ? 1 : 0]);
    return;
  }
  const std::vector<std::string>& titles = opponents ? opponentTitles : playerTitles;
  const auto mode = static_cast<std::size_t>(currentMode);
  if (mode < titles.size()) title->SetText(titles[mode]);
}

// Slots before currentIndexInTeam are picked, the one at it is being chosen and later ones are
// empty. With the index at 2, slots 0 and 1 get pickedColor, slot 2 choosingColor and slot 3
// emptyColor.
void CharSelectionControler::ShowTeamSlots() {
  for (int i = 0; i < kTeamSize; ++i) {
    const bool picked = i < currentIndexInTeam, choosing = i == currentIndexInTeam;
    if (Image* frame = At(teamSlotFrames, i))
      frame->color = picked ? pickedColor : choosing ? choosingColor : emptyColor;
    if (Image* icon = At(teamCharIcons, i)) {
      icon->alpha = choosing ? choosingAlpha : 1;
      // Only slots still to come are blanked; picked ones keep the portrait Highlight gave them.
      if (!picked && !choosing) icon->sprite = blackSprite;
    }
  }
}

void CharSelectionControler::ShowMessage(const std::string& text) {
  if (Text* t = messageTxt.get()) {
    t->SetText(text);
    t->gameObject()->SetActive(!text.empty());
  }
}

// A negative price means the fighter is not for sale. Otherwise the first {price} and {short} in
// the text are filled in: price 500 with 320 coins gives a {short} of 180. A text without a
// placeholder is shown as it is.
void CharSelectionControler::ShowCannotBuy(int price, int coins) {
  if (price < 0) {
    ShowMessage(notForSaleText);
    return;
  }
  std::string text = notEnoughCoinsText;
  auto put = [&text](const std::string& key, int value) {
    const std::size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), std::to_string(value));
  };
  put("{price}", price);
  put("{short}", std::max(0, price - coins));
  ShowMessage(text);
}

// Returns true only when the fighter asked about last is touched again. Touching 3, then 5, then 3
// asks three times, because each question replaces the one before; touching 3 twice in a row
// confirms. Marking any fighter drops the question.
bool CharSelectionControler::ConfirmBuy(int indexOfChar, int price) {
  if (pendingBuy == indexOfChar) {
    pendingBuy = -1;
    return true;
  }
  std::string text = buyQuestionText;
  auto put = [&text](const std::string& key, const std::string& value) {
    const std::size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
  };
  put("{name}", InRoster(indexOfChar) ? std::string(kRoster[indexOfChar].shown) : "?");
  put("{price}", std::to_string(price));
  ShowMessage(text);
  pendingBuy = indexOfChar;
  return false;
}

// An opponent-only fighter depends on the turn alone, while the others must be unlocked even when
// picked as opponents. The range test also rejects -1, the value of currentIndex when nothing is
// marked.
bool CharSelectionControler::CanPick(int indexOfChar) const {
  const DataScript* data = DataScript::Instance.get();
  if (!data || indexOfChar < 0 || indexOfChar >= static_cast<int>(charButtons.size())) return false;
  if (IsOpponentOnly(indexOfChar)) return !PicksForPlayerSide();
  return data->HasUnlockChar(indexOfChar);
}

void CharSelectionControler::ClickFirstFighter() {
  pendingBuy = -1;
  for (int i = 0; i < static_cast<int>(charButtons.size()); ++i)
    if (CanPick(i)) {
      // Calls ProcessSelectChar rather than the button's Click, so there is no sound. With
      // byPlayer_ off, the versus screen does not store this mark as a choice.
      byPlayer_ = false;
      ProcessSelectChar(i);
      byPlayer_ = true;
      return;
    }
  // Nothing may be had: no fighter is marked, and the steps refuse to go on.
  if (CharButton* old = currentSelectedButton.get()) old->SWitchOff();
  currentSelectedButton = Ref<CharButton>();
  currentIndex = -1;
}

// True means the caller must stop; the notice has then been shown.
bool CharSelectionControler::RefuseWithoutPick() {
  if (CanPick(currentIndex)) return false;
  ShowMessage(noPickText);
  return true;
}

std::string CharSelectionControler::IconOf(int indexOfChar) const {
  if (indexOfChar < 0 || static_cast<std::size_t>(indexOfChar) >= icons.size()) return {};
  return icons[static_cast<std::size_t>(indexOfChar)];
}

// The versus screen keeps its own turn flag, which counts only while that screen is active, since
// its instance can be set while its group is hidden. In a team the first half of the slots is the
// player's, and survival has no opponent pick.
bool CharSelectionControler::PicksForPlayerSide() const {
  const ArkennSelectCharController* versus = ArkennSelectCharController::instance.get();
  if (isVersus && versus && versus->isActiveAndEnabled()) return versus->isSelectingPlayer;
  if (IsTeam()) return currentIndexInTeam < kTeamSize / 2;
  return IsSurvival() || isSelectingPlayer;
}

void CharSelectionControler::ProcessSelectChar(int indexOfChar) {
  // Refused before anything changes, so the earlier mark and currentIndex stay valid.
  if (IsOpponentOnly(indexOfChar) && PicksForPlayerSide()) {
    ShowMessage(opponentOnlyText);
    return;
  }
  if (IsTeam())
    SelectCharTeamBattle(indexOfChar);
  else if (IsSurvival())
    SelectCharSurvival(indexOfChar);
  else
    SelectCharSolo(indexOfChar);
  // Reached only once the button has selected (or bought) the fighter, so the versus
  // screen never stores a locked one.
  ArkennSelectCharController* versus = ArkennSelectCharController::instance.get();
  if (byPlayer_ && isVersus && versus && versus->isActiveAndEnabled())
    versus->SelectCharacter(indexOfChar);
}

void CharSelectionControler::Highlight(int indexOfChar, const Ref<Image>& preview) {
  ShowMessage("");
  pendingBuy = -1;
  // The old button goes off before the new one goes on. In the other order, touching the marked
  // fighter again would leave it unmarked.
  if (CharButton* old = currentSelectedButton.get()) old->SWitchOff();
  currentIndex = indexOfChar;
  CharButton* button = At(charButtons, indexOfChar);
  if (button) button->SwitchOn();
  currentSelectedButton = Ref<CharButton>(button);
  SetPicture(preview, IconOf(indexOfChar));
}

void CharSelectionControler::SelectCharSolo(int indexOfChar) {
  Highlight(indexOfChar, isSelectingPlayer ? singlePlayerIcon : singleEnemyIcon);
}

void CharSelectionControler::SelectCharTeamBattle(int indexOfChar) {
  const Ref<Image> none;
  // Once all slots are filled, currentIndexInTeam lies past the last icon. The fighter is then
  // still marked, but no portrait is overwritten.
  const bool inTeam =
      currentIndexInTeam >= 0 && currentIndexInTeam < static_cast<int>(teamCharIcons.size());
  Highlight(indexOfChar,
            inTeam ? teamCharIcons[static_cast<std::size_t>(currentIndexInTeam)] : none);
  ShowTeamSlots();
}

void CharSelectionControler::SelectCharSurvival(int indexOfChar) {
  Highlight(indexOfChar, survivalPlayerIcon);
}

// Sets the index without moving the mark; the Next methods still run it through CanPick.
void CharSelectionControler::SelectButtonClick(int i) { currentIndex = i; }

void CharSelectionControler::NextInSelectSingle() {
  MakeClickSound();
  if (RefuseWithoutPick()) return;
  if (isSelectingPlayer) {
    isSelectingPlayer = false;
    Show(singlePlayerBtn, false);
    Show(singleEnemyBtn, true);
    // Stored before ClickFirstFighter, which replaces currentIndex with the opponent's first
    // candidate. That call in turn needs isSelectingPlayer already false, to draw into the enemy's
    // preview and allow opponent-only fighters.
    WriteSaved(savedkey::kPlayerIndex, currentIndex);
    FlushSaved();
    ShowTitle();
    ClickFirstFighter();  // the opponent pick starts on fighter 0
    return;
  }
  ShowSelectStagePanel();
  WriteSaved(savedkey::kEnemyIndex, currentIndex);
  FlushSaved();
  Show(singleEnemyBtn, false);
}

void CharSelectionControler::NextInSelectTeam() {
  MakeClickSound();
  if (RefuseWithoutPick()) return;
  const int position = currentIndexInTeam;
  WriteSaved(savedkey::TeamPick(position), currentIndex);
  FlushSaved();
  // The pick is stored under the old position, then the index moves on, so that ClickFirstFighter
  // below draws into the next slot and follows that slot's side.
  ++currentIndexInTeam;
  ShowTitle();
  if (position >= kTeamSize - 1) {
    ShowTeamSlots();
    Show(enemyTeamBtn, false);
    ShowSelectStagePanel();
    return;
  }
  ClickFirstFighter();
  // True just once per round, when the last player slot has been filled and the opponents' turn
  // begins.
  if (currentIndexInTeam == kTeamSize / 2) {
    Show(playerTeamBtn, false);
    Show(enemyTeamBtn, true);
  }
}

// There is no opponent or stage step here. The pick is written before Play, which reads it back to
// decide whether the battle may start.
void CharSelectionControler::NextInSurvival() {
  MakeClickSound();
  if (RefuseWithoutPick()) return;
  WriteSaved(savedkey::kPlayerIndex, currentIndex);
  FlushSaved();
  Play();
}

void CharSelectionControler::ShowSelectStagePanel() {
  ShowMessage("");  // a notice about a fighter has no place on the stage grid
  Show(charactersPanel, false);
  Show(randomBtn, false);
  Show(stagePanel, true);
  Show(startGameBtn, true);
}

// Changes only the marks; the button that calls this has stored the stage already. An index
// without a button leaves all of them off.
void CharSelectionControler::SelectStage(int indexOfStage) {
  for (std::size_t i = 0; i < stages.size() && i < stageButtons.size(); ++i)
    if (CharButton* b = stageButtons[i].get()) b->SWitchOff();
  if (CharButton* b = At(stageButtons, indexOfStage)) b->SwitchOn();
}

bool CharSelectionControler::StoredPicksPlayable() const {
  const DataScript* data = DataScript::Instance.get();
  // The player's side needs a fighter that is both allowed to the player and unlocked, so without
  // DataScript no match starts.
  auto mine = [&](const std::string& key) {
    const int i = ReadSaved(key);
    return IsPlayerPick(i) && data && data->HasUnlockChar(i);
  };
  // An opponent only has to be in the roster, locked or not, which is looser than CanPick on the
  // grid.
  auto theirs = [](const std::string& key) { return InRoster(ReadSaved(key)); };
  if (IsTeam())
    return mine(savedkey::TeamPick(0)) && mine(savedkey::TeamPick(1)) &&
           theirs(savedkey::TeamPick(2)) && theirs(savedkey::TeamPick(3));
  if (IsSurvival()) return mine(savedkey::kPlayerIndex);
  return mine(savedkey::kPlayerIndex) && theirs(savedkey::kEnemyIndex);
}

// Training and solo both store mode 1 and differ only in kIsTraining. The other modes write 0
// there, so that an earlier training session does not carry over. Everything is flushed before the
// scene changes.
void CharSelectionControler::Play() {
  MakeClickSound();
  // No match starts on a pick the player may not have (or none at all).
  if (!StoredPicksPlayable()) {
    ShowMessage(noPickText);
    return;
  }
  if (currentMode == MODE::TRAINING) {
    WriteSaved(savedkey::kIsTraining, 1);
    WriteSaved(savedkey::kMode, 1);
  } else {
    WriteSaved(savedkey::kIsTraining, 0);
  }
  if (currentMode == MODE::SURVIVAL) WriteSaved(savedkey::kMode, 3);
  if (currentMode == MODE::TEAM) WriteSaved(savedkey::kMode, 2);
  if (currentMode == MODE::SOLO) WriteSaved(savedkey::kMode, 1);
  FlushSaved();
  LoadScene(kBattleSceneIndex);
}

void CharSelectionControler::RandomBtnClick() {
  MakeClickSound();
  DataScript* data = DataScript::Instance.get();
  if (!data) return;
  // One draw over the unlocked fighters: with none (right after an erase) nothing happens.
  std::vector<int> unlocked;
  for (int i = 0; i < static_cast<int>(charButtons.size()); ++i)
    if (data->HasUnlockChar(i)) unlocked.push_back(i);
  if (unlocked.empty()) return;
  const int pick =
      unlocked[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(unlocked.size())))];
  // The fighter is unlocked, so Click selects it and cannot start a purchase. Unlike the automatic
  // first mark, this counts as the player's choice on the versus screen.
  if (CharButton* b = At(charButtons, pick)) b->Click();
}

// Takes the panel back to its first pick without touching the stored picks. The turn is reset and
// the portraits blanked before ClickFirstFighter, which draws the first fighter into the current
// slot; blanking afterwards would wipe that portrait.
void CharSelectionControler::ResetBtnClick() {
  MakeClickSound();
  ArkennSelectCharController* versus = ArkennSelectCharController::instance.get();
  if (isVersus && versus && versus->isActiveAndEnabled()) versus->Restart();
  if (IsTeam()) {
    for (std::size_t i = 0; i < teamCharIcons.size(); ++i) {
      SetPicture(teamCharIcons[i], blackSprite);
      Log::Debug("team position " + std::to_string(i) + " cleared");
    }
    currentIndexInTeam = 0;
    ShowTeamSlots();
    Show(playerTeamBtn, true);
    Show(enemyTeamBtn, false);
  } else {
    isSelectingPlayer = true;
    SetPicture(singlePlayerIcon, blackSprite);
    SetPicture(singleEnemyIcon, blackSprite);
    Show(singlePlayerBtn, true);
    Show(singleEnemyBtn, false);
  }
  ShowTitle();
  ClickFirstFighter();
  Show(stagePanel, false);
  Show(startGameBtn, false);
  Show(charactersPanel, true);
  Show(randomBtn, true);
}

void CharSelectionControler::BackBtnClick() {
  MakeClickSound();
  // Comes before hiding because the reset restarts the versus screen only while that screen is
  // active.
  ResetBtnClick();
  gameObject()->SetActive(false);
}

}  // namespace sl
