/*
 * Steps the versus screen through the player's pick, the opponent's pick and the stage grid, with
 * isSelectingPlayer deciding where a pick is stored and drawn. A touch on a fighter goes through
 * its button and the selection panel, which calls SelectCharacter back; the select button stores
 * the marked fighter again and moves on. The panel reads isSelectingPlayer through instance for
 * its title and for which fighters may be picked, so the flag has to change before the panel is
 * asked to refresh. The second component only writes team picks to their own keys.
 */
#include "menus/arkenn_select_char_controller.h"

#include "menus/char_button.h"
#include "menus/char_selection_controler.h"
#include "menus/menu_controler.h"
#include "menus/menu_sound.h"
#include "platform/input.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "progress/saved_data.h"

namespace sl {

Ref<ArkennSelectCharController> ArkennSelectCharController::instance;
Ref<ArkennSelectTeamBattle> ArkennSelectTeamBattle::instance;

namespace {

constexpr char kSelect[] = "Select";
constexpr char kSelected[] = "Selected";

// Does nothing for an empty reference, as do the three helpers after it, so a screen lacking one
// of these objects still runs.
void Show(const Ref<GameObject>& obj, bool on) {
  if (GameObject* o = obj.get()) o->SetActive(on);
}
void ShowControl(const Ref<Selectable>& s, bool on) {
  if (Selectable* c = s.get()) c->gameObject()->SetActive(on);
}
// Leaves the control visible but stops it from answering, where ShowControl hides its whole
// object.
void Interactable(const Ref<Selectable>& s, bool on) {
  if (Selectable* c = s.get()) c->SetInteractable(on);
}
void Say(const Ref<Text>& t, const std::string& text) {
  if (Text* label = t.get()) label->SetText(text);
}
// Writes 0 only where the key has no value yet, so a pick from an earlier run is kept.
void CreateIfMissing(const std::string& key) {
  if (HasSaved(key)) return;
  WriteSaved(key, 0);
  FlushSaved();
}

}  // namespace

SL_DEFINE_COMPONENT(ArkennSelectCharController) {
  using C = ArkennSelectCharController;
  b.Field("isSelectingPlayer", &C::isSelectingPlayer);
  b.Field("playerIndex", &C::playerIndex);
  b.Field("enemyIndex", &C::enemyIndex);
  b.Field("playerBtn", &C::playerBtn);
  b.Field("enemyBtn", &C::enemyBtn);
  b.Field("playerBtnText", &C::playerBtnText);
  b.Field("enemyBtnText", &C::enemyBtnText);
  b.Field("playBtn", &C::playBtn);
  b.Field("stagesPanel", &C::stagesPanel);
  b.Field("playerIcon", &C::playerIcon);
  b.Field("enemyIcon", &C::enemyIcon);
  b.Op("SelectCharacter", &C::SelectCharacter);
  b.Op("SelectBtnClick", &C::SelectBtnClick);
  b.Op("BackToSelectPlayer", &C::BackToSelectPlayer);
  b.Op("Back", &C::Back);
}

// Published when it wakes too: the panel clicks its first fighter as soon as the group
// shows, before this screen's first frame.
void ArkennSelectCharController::Awake() { instance = Ref<ArkennSelectCharController>(this); }

void ArkennSelectCharController::Start() {
  CreateIfMissing(savedkey::kPlayerIndex);
  CreateIfMissing(savedkey::kEnemyIndex);
  instance = Ref<ArkennSelectCharController>(this);
}

// Each opening of the screen starts at the player's pick.
void ArkennSelectCharController::OnEnable() { Restart(); }

// Resets the step and the controls but not playerIndex, enemyIndex or the stored picks. ShowTitle
// comes after isSelectingPlayer is set because the panel takes the title from it.
void ArkennSelectCharController::Restart() {
  instance = Ref<ArkennSelectCharController>(this);
  isSelectingPlayer = true;
  ShowControl(enemyBtn, false);
  Interactable(playerBtn, true);
  Say(playerBtnText, kSelect);
  ShowStages(false);
  if (CharSelectionControler* panel = CharSelectionControler::instance.get()) panel->ShowTitle();
}

void ArkennSelectCharController::Update() {
  if (CurrentInput().GetKeyDown("Escape") || CurrentInput().GetKeyDown("Back")) Back();
}

// An index without an icon is still stored, and its preview gets an empty sprite name. This does
// not check whether the fighter may be picked; SelectBtnClick and the panel do that before they
// call it.
void ArkennSelectCharController::SelectCharacter(int index) {
  CharSelectionControler* panel = CharSelectionControler::instance.get();
  const std::string icon = panel && index >= 0 && index < static_cast<int>(panel->icons.size())
                               ? panel->icons[static_cast<std::size_t>(index)]
                               : std::string();
  if (isSelectingPlayer) {
    playerIndex = index;
    WriteSaved(savedkey::kPlayerIndex, index);
    if (Image* i = playerIcon.get()) i->sprite = icon;
  } else {
    enemyIndex = index;
    WriteSaved(savedkey::kEnemyIndex, index);
    if (Image* i = enemyIcon.get()) i->sprite = icon;
  }
  FlushSaved();
}

// Goes through the button so that the panel marks the fighter and reports the pick back to
// SelectCharacter. CanPick is asked first because a click on a locked fighter would lead into
// buying it.
void ArkennSelectCharController::ClickFighter(int index) {
  CharSelectionControler* panel = CharSelectionControler::instance.get();
  if (!panel || index < 0 || index >= static_cast<int>(panel->charButtons.size())) return;
  if (!panel->CanPick(index)) return panel->ClickFirstFighter();
  if (CharButton* b = panel->charButtons[static_cast<std::size_t>(index)].get()) b->Click();
}

void ArkennSelectCharController::ShowStages(bool on) {
  Show(playBtn, on);
  Show(stagesPanel, on);
  // The stage grid takes the fighter grid's place, as on the panel's own steps, and a notice
  // about a fighter goes with it.
  if (CharSelectionControler* panel = CharSelectionControler::instance.get()) {
    Show(panel->charactersPanel, !on);
    Show(panel->randomBtn, !on);
    if (on) panel->ShowMessage("");
  }
}

// The pick is stored here even if nobody touched a fighter, because the panel's automatic first
// mark is not reported to SelectCharacter. With nothing marked, currentIndex is -1, CanPick
// refuses it and the step stays.
void ArkennSelectCharController::SelectBtnClick() {
  MakeClickSound();
  CharSelectionControler* panel = CharSelectionControler::instance.get();
  // Select confirms the marked fighter: the player's own choice, stored as such.
  if (!panel || !panel->CanPick(panel->currentIndex)) return;
  SelectCharacter(panel->currentIndex);
  if (isSelectingPlayer) {
    // Has to follow SelectCharacter, or the player's fighter would be stored as the opponent's,
    // and precede ClickFirstFighter, which asks whose turn it is to know whether opponent-only
    // fighters may be marked.
    isSelectingPlayer = false;
    Interactable(playerBtn, false);
    panel->ClickFirstFighter();  // the opponent pick starts on the first fighter
    panel->ShowTitle();
    Say(playerBtnText, kSelected);
    Say(enemyBtnText, kSelect);
    Interactable(enemyBtn, true);
    ShowControl(enemyBtn, true);
    return;
  }
  Interactable(enemyBtn, false);
  Say(enemyBtnText, kSelected);
  ShowStages(true);
}

// The flag is set before ClickFighter so that the repeated pick lands on the player's side again.
void ArkennSelectCharController::BackToSelectPlayer() {
  isSelectingPlayer = true;
  ShowControl(enemyBtn, false);
  Interactable(playerBtn, true);
  Say(playerBtnText, kSelect);
  ShowStages(false);
  ClickFighter(playerIndex);  // the player's earlier pick is highlighted again
  if (CharSelectionControler* panel = CharSelectionControler::instance.get()) panel->ShowTitle();
}

// The opponent's pick and the stage grid both lead back to the player's pick; only from there is
// the panel closed.
void ArkennSelectCharController::Back() {
  if (isSelectingPlayer) {
    if (MenuControler* menu = MenuControler::instance.get()) menu->HideSelectCharPanel();
  } else {
    BackToSelectPlayer();
  }
}

SL_DEFINE_COMPONENT(ArkennSelectTeamBattle) {
  using C = ArkennSelectTeamBattle;
  b.Field("playerBtn", &C::playerBtn);
  b.Field("enemyBtn", &C::enemyBtn);
  b.Field("playBtn", &C::playBtn);
  b.Field("stagesPanel", &C::stagesPanel);
  b.Field("currentSelectingCharIndex", &C::currentSelectingCharIndex);
  b.Op("SaveSelectingChar", &C::SaveSelectingChar);
  b.Op("SelectBtnClick", &C::SelectBtnClick);
  b.Op("Back", &C::Back);
}

void ArkennSelectTeamBattle::Start() {
  // Slots count from 1 here, the same numbering as currentSelectingCharIndex.
  for (int slot = 1; slot <= 4; ++slot) CreateIfMissing(savedkey::TeamScreenPick(slot));
  instance = Ref<ArkennSelectTeamBattle>(this);
}

void ArkennSelectTeamBattle::SaveSelectingChar(int index) {
  WriteSaved(savedkey::TeamScreenPick(currentSelectingCharIndex), index);  // not flushed
}

}  // namespace sl
