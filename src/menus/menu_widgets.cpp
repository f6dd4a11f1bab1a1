/*
 * Small independent menu components: a sound switch, a button that closes its dialog, a button
 * with a timed notice and a social link, a marker for the stored character, and a music follower.
 * Each takes its state from the sound manager, the saved data or its scene fields when it starts
 * or is touched, and none calls another.
 */
#include "menus/menu_widgets.h"

#include "menus/menu_sound.h"
#include "platform/application.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_settings.h"
#include "progress/saved_data.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(TogleButton) {
  b.Field("sprite_on", &TogleButton::sprite_on);
  b.Field("sprite_off", &TogleButton::sprite_off);
  b.Field("isOn", &TogleButton::isOn);
  b.Op("Click", &TogleButton::Click);
  b.Op("SetSprite", &TogleButton::SetSprite);
}

// The stored setting replaces whatever isOn the scene gave, so the first picture matches the
// sound.
void TogleButton::Start() {
  isOn = IsSoundEnable();
  SetSprite();
}

void TogleButton::SetSprite() {
  if (Image* img = GetComponent<Image>()) img->sprite = isOn ? sprite_on : sprite_off;
}

// Flips its own flag without reading the setting back, so the picture relies on Start having
// copied it.
void TogleButton::Click() {
  isOn = !isOn;
  SetSprite();
  TogleSound();
  MakeClickSound();  // heard only when the sound is now on
}

SL_DEFINE_COMPONENT(OKButton) { b.Op("Click", &OKButton::Click); }

void OKButton::Click() {
  MakeClickSound();
  // Closes the direct parent only, so the button must sit immediately under the dialog's root
  // object.
  if (GameObject* dialog = gameObject()->parent()) dialog->SetActive(false);
}

Ref<LeaderBoardButton> LeaderBoardButton::instance;

SL_DEFINE_COMPONENT(LeaderBoardButton) {
  b.Field("notice", &LeaderBoardButton::notice);
  b.Field("noticeSeconds", &LeaderBoardButton::noticeSeconds);
  b.Op("Click", &LeaderBoardButton::Click);
  b.Op("FaceBook", &LeaderBoardButton::FaceBook);
}

void LeaderBoardButton::Start() { instance = Ref<LeaderBoardButton>(this); }

void LeaderBoardButton::Click() {
  MakeClickSound();
  GameObject* shown = notice.get();
  if (!shown) return;
  shown->SetActive(true);
  StopAllRoutines();  // a second touch shows it for the full time again
  // The reference and the time are passed as parameters, not captured: a coroutine copies its
  // parameters into its frame, while captures would die with this temporary lambda during the
  // wait.
  StartRoutine([](Ref<GameObject> what, float seconds) -> Routine {
    co_await Wait(seconds);
    if (GameObject* o = what.get()) o->SetActive(false);
  }(notice, noticeSeconds));
}

void LeaderBoardButton::FaceBook() {
  MakeClickSound();
  Application::OpenURL(GameSettings::Current().SocialPageAddress());
}

SL_DEFINE_COMPONENT(SelectCharacterPanel) {
  b.Field("charsBtnTxt", &SelectCharacterPanel::charsBtnTxt);
  b.Field("currentCharacter", &SelectCharacterPanel::currentCharacter);
}

void SelectCharacterPanel::Start() {
  CreateSaved(savedkey::kCurrentCharacter, 0);
  currentCharacter = ReadSaved(savedkey::kCurrentCharacter);
  // A stored character outside the buttons marks none.
  if (currentCharacter < 0 || static_cast<std::size_t>(currentCharacter) >= charsBtnTxt.size())
    return;
  if (Text* t = charsBtnTxt[static_cast<std::size_t>(currentCharacter)].get()) t->SetText(kMark);
}

SL_DEFINE_COMPONENT(MenuMusic) { b.Op("FollowSetting", &MenuMusic::FollowSetting); }

// Reads the setting and does not flip it, so repeated calls do no harm, but it has to run after
// the toggle to act on the new value.
void MenuMusic::FollowSetting() {
  SoundManager* s = SoundManager::Instance.get();
  if (!s) return;
  if (s->IsMusicEnable())
    s->PlayMusic();
  else
    s->StopMusic();
}

}  // namespace sl
