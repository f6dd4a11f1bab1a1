/*
 * Shows which levels are unlocked, keeps one button highlighted as the selected level and can
 * erase the saved data. A touched LevelButton passes its index to the LevelSelection instance,
 * which moves the highlight and records the index. Both classes read the unlock state from the
 * saved data through HasUnlockLevel and keep no copy of it. The panel must start before its
 * buttons, since its setup writes the unlock of level 0 that they then display.
 */
#include "menus/level_selection.h"

#include "menus/menu_controler.h"
#include "menus/menu_sound.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "progress/saved_data.h"

namespace sl {

Ref<LevelSelection> LevelSelection::instance;

SL_DEFINE_COMPONENT(LevelButton) {
  b.Field("indexOfLevel", &LevelButton::indexOfLevel);
  b.Field("bgImage", &LevelButton::bgImage);
  b.Field("levelIcon", &LevelButton::levelIcon);
  b.Field("completeIcon", &LevelButton::completeIcon);
  b.Field("lockIcon", &LevelButton::lockIcon);
  b.Field("normalColor", &LevelButton::normalColor);
  b.Field("highlightColor", &LevelButton::highlightColor);
  b.Op("SWitchOff", &LevelButton::SWitchOff);
  b.Op("SwitchOn", &LevelButton::SwitchOn);
  b.Op("Click", &LevelButton::Click);
  b.Priority(40);  // after the panel, which unlocks level 0 first
}

SL_DEFINE_COMPONENT(LevelSelection) {
  b.Field("levelButtons", &LevelSelection::levelButtons);
  b.Field("levelSprites", &LevelSelection::levelSprites);
  b.Field("currentLevelIndex", &LevelSelection::currentLevelIndex);
  b.Op("SelectLevel", &LevelSelection::SelectLevel);
  b.Op("Play", &LevelSelection::Play);
  b.Op("Clear", &LevelSelection::Clear);
  b.Op("Back", &LevelSelection::Back);
  b.Priority(30);
}

void LevelButton::Start() { ShowMark(); }

void LevelButton::ShowMark() {
  const bool unlocked = LevelSelection::HasUnlockLevel(indexOfLevel);
  if (GameObject* mark = completeIcon.get()) mark->SetActive(unlocked);
  if (GameObject* lock = lockIcon.get()) lock->SetActive(!unlocked);
}

void LevelButton::SWitchOff() {
  if (Image* bg = bgImage.get()) bg->color = normalColor;
}

void LevelButton::SwitchOn() {
  if (Image* bg = bgImage.get()) bg->color = highlightColor;
}

void LevelButton::Click() {
  MakeClickSound();
  if (LevelSelection* panel = LevelSelection::instance.get()) panel->SelectLevel(indexOfLevel);
}

bool LevelSelection::HasUnlockLevel(int levelIndex) {
  return ReadSaved(savedkey::UnlockedLevel(levelIndex)) == 1;
}

void LevelSelection::Start() { SetUp(); }

// Shown again (after an erase from the menu, say): set up as on the first frame, so level 0
// is unlocked again and the marks follow the store.
void LevelSelection::OnEnable() {
  // Before the first Start, instance does not yet point here, so the first showing is left to
  // Start and the setup is not run twice.
  if (instance.get() == this) SetUp();
}

void LevelSelection::SetUp() {
  instance = Ref<LevelSelection>(this);
  // Written before the loop below, which reads the unlock state back for every button.
  WriteSaved(savedkey::UnlockedLevel(0), 1);
  FlushSaved();
  for (const Ref<LevelButton>& r : levelButtons)
    if (LevelButton* b = r.get()) b->SWitchOff();
  currentSelectButton = levelButtons.empty() ? Ref<LevelButton>() : levelButtons.front();
  if (LevelButton* b = currentSelectButton.get()) b->SwitchOn();
  currentLevelIndex = 0;
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    LevelButton* b = levelButtons[i].get();
    if (!b) continue;
    // A level without a picture of its own keeps the icon it has: with 5 buttons and 3 sprites,
    // buttons 3 and 4 are left alone.
    if (Image* icon = b->levelIcon.get(); icon && i < levelSprites.size())
      icon->sprite = levelSprites[i];
    // Goes by the place in the list, while ShowMark goes by indexOfLevel, so the two must agree
    // for each button.
    if (Selectable* s = b->GetComponent<Selectable>())
      s->SetInteractable(HasUnlockLevel(static_cast<int>(i)));
    // On the first frame the buttons have not started and mark themselves in their own Start; on a
    // later showing that Start does not run again, so the mark is refreshed here.
    if (b->started()) b->ShowMark();
  }
}

void LevelSelection::SelectLevel(int indexOfLevel) {
  if (indexOfLevel < 0 || static_cast<std::size_t>(indexOfLevel) >= levelButtons.size()) return;
  // The old button goes off before the new one goes on, so choosing the selected level again
  // leaves it highlighted.
  if (LevelButton* old = currentSelectButton.get()) old->SWitchOff();
  currentSelectButton = levelButtons[static_cast<std::size_t>(indexOfLevel)];
  if (LevelButton* b = currentSelectButton.get()) b->SwitchOn();
  currentLevelIndex = indexOfLevel;
}

void LevelSelection::Clear() {
  // Must come before SetUp, which stores the unlock of level 0 again; erasing afterwards would
  // lose it.
  EraseSaved();
  // The same refresh as the menu's erase, then this panel as on a fresh first frame.
  if (MenuControler* menu = MenuControler::instance.get()) menu->RefreshAfterErase();
  SetUp();
}

void LevelSelection::Back() {
  MakeClickSound();
  gameObject()->SetActive(false);
}

}  // namespace sl
