/*
 * Carries out what the main menu's buttons and back key do, mostly by switching panel objects on
 * and off. The handlers are registered by name, and each does one small step: a mode button only
 * stores the mode in the selection controller, and showing that panel is a handler of its own.
 * Outside links go through Open, which turns a failure into a notice, and Update counts that
 * notice down through noticeLeft_. Object references and services are resolved at the moment of
 * use and tested, so one that is absent only drops its own step.
 */
#include "menus/menu_controler.h"

#include "match/coin_texts.h"
#include "menus/char_button.h"
#include "menus/char_selection_controler.h"
#include "menus/menu_sound.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/game_settings.h"
#include "progress/saved_data.h"
#include "services/ads_controler.h"
#include "services/game_service.h"

namespace sl {

Ref<MenuControler> MenuControler::instance;

namespace {
void Show(const Ref<GameObject>& obj, bool on) {
  if (GameObject* o = obj.get()) o->SetActive(on);
}
}  // namespace

// Fields and handlers are found by these strings, so a new one must be listed here before it can
// be reached by name. Back, Notice and RefreshAfterErase are not listed: they are called from C++.
SL_DEFINE_COMPONENT(MenuControler) {
  b.Field("togleSound", &MenuControler::togleSound);
  b.Field("togleMusic", &MenuControler::togleMusic);
  b.Field("btnGroup", &MenuControler::btnGroup);
  b.Field("btnGroup1", &MenuControler::btnGroup1);
  b.Field("btnGroup2", &MenuControler::btnGroup2);
  b.Field("selectCharPanel", &MenuControler::selectCharPanel);
  b.Field("charSelectionControler", &MenuControler::charSelectionControler);
  b.Field("rewardVideoBtn", &MenuControler::rewardVideoBtn);
  b.Field("rewardVideoPanel", &MenuControler::rewardVideoPanel);
  b.Field("rewardQuestionTxt", &MenuControler::rewardQuestionTxt);
  b.Field("rewardQuestionText", &MenuControler::rewardQuestionText);
  b.Field("secondCoinBar", &MenuControler::secondCoinBar);
  b.Field("backClosesPanels", &MenuControler::backClosesPanels);
  b.Field("fbUrl", &MenuControler::fbUrl);
  b.Field("moreGamesTxt", &MenuControler::moreGamesTxt);
  b.Field("moreGamesText", &MenuControler::moreGamesText);
  b.Field("checkingText", &MenuControler::checkingText);
  b.Field("noticeTxt", &MenuControler::noticeTxt);
  b.Field("noConnectionText", &MenuControler::noConnectionText);
  b.Field("noOpenerText", &MenuControler::noOpenerText);
  b.Field("noticeSeconds", &MenuControler::noticeSeconds);
  b.Op("PlayBtnClick", &MenuControler::PlayBtnClick);
  b.Op("BackToMainMenu", &MenuControler::BackToMainMenu);
  b.Op("SoloBtnClick", &MenuControler::SoloBtnClick);
  b.Op("TeamBtnClick", &MenuControler::TeamBtnClick);
  b.Op("SurvivalBtnClick", &MenuControler::SurvivalBtnClick);
  b.Op("TrainingBtnClick", &MenuControler::TrainingBtnClick);
  b.Op("VersusBtnClick", &MenuControler::VersusBtnClick);
  b.Op("ShowSelectCharPanel", &MenuControler::ShowSelectCharPanel);
  b.Op("HideSelectCharPanel", &MenuControler::HideSelectCharPanel);
  b.Op("ShowBtnGroup", &MenuControler::ShowBtnGroup);
  b.Op("OpenSetting", &MenuControler::OpenSetting);
  b.Op("HideSetting", &MenuControler::HideSetting);
  b.Op("TogleSound", &MenuControler::TogleSound);
  b.Op("TogleMusic", &MenuControler::TogleMusic);
  b.Op("Rate", &MenuControler::Rate);
  b.Op("MoreGame", &MenuControler::MoreGame);
  b.Op("Like", &MenuControler::Like);
  b.Op("RewardVideoBtnClick", &MenuControler::RewardVideoBtnClick);
  b.Op("ClickYes", &MenuControler::ClickYes);
  b.Op("ClickNo", &MenuControler::ClickNo);
  b.Op("Quit", &MenuControler::Quit);
  b.Op("ResetData", &MenuControler::ResetData);
}

void MenuControler::Awake() { instance = Ref<MenuControler>(this); }

void MenuControler::Start() {
  // Showing the stored setting fires no handler, so nothing is toggled back.
  if (Toggle* t = togleSound.get()) t->SetIsOn(IsSoundEnable());
  if (Toggle* t = togleMusic.get()) t->SetIsOn(IsMusicEnable());
  // The offer is decided once per load of the menu.
  AdsControler* ads = AdsControler::Instance.get();
  // A video that becomes ready later does not bring the button up, since nothing after Start shows
  // it.
  Show(rewardVideoBtn, ads && ads->IsReady(kRewardedVideo));
  // Hidden here because Update hides the line only when a running countdown ends, and none has
  // begun yet.
  if (Text* t = noticeTxt.get()) t->gameObject()->SetActive(false);
  Show(secondCoinBar, Engine::Current().devMode());
}

void MenuControler::Update() {
  const Input& in = CurrentInput();
  // Read before the early return below, so the key works while no notice is showing.
  if (in.GetKeyDown("Escape") || in.GetKeyDown("Back")) Back();
  if (noticeLeft_ <= 0) return;
  noticeLeft_ -= Time::unscaledDeltaTime();
  // Reached with a count of zero or less once per notice: with 0.01 left, a tick of 0.02 gives
  // -0.01 and hides the line, and the next tick returns above.
  if (noticeLeft_ <= 0)
    if (Text* t = noticeTxt.get()) t->gameObject()->SetActive(false);
}

// A call while a notice is up replaces its text and restarts the full time. noticeSeconds must be
// above 0, because Update ignores a count that starts at 0 and the line would stay up.
void MenuControler::Notice(const std::string& text) {
  Text* t = noticeTxt.get();
  if (!t) return;
  t->SetText(text);
  t->gameObject()->SetActive(true);
  noticeLeft_ = noticeSeconds;
}

void MenuControler::Open(const std::string& address) {
  if (!Application::OpenURL(address)) Notice(noOpenerText);
}

// One press takes one step: a listed panel first, then the pick screen, then the mode page. On the
// first page the key does nothing.
void MenuControler::Back() {
  for (const Ref<GameObject>& panel : backClosesPanels)
    if (GameObject* p = panel.get(); p && p->activeInHierarchy()) {
      MakeClickSound();
      p->SetActive(false);
      return;
    }
  // The pick screens step back on their own (the versus screen) or through their back button.
  if (GameObject* picks = selectCharPanel.get(); picks && picks->activeInHierarchy()) {
    CharSelectionControler* c = charSelectionControler.get();
    // On the versus screen the press is used up without effect. The return below holds in both
    // cases, so the mode page is not left while the pick screen is up.
    if (c && !c->isVersus) c->BackBtnClick();
    return;
  }
  // No click sound here, since BackToMainMenu makes its own.
  if (GameObject* modes = btnGroup2.get(); modes && modes->activeInHierarchy()) BackToMainMenu();
}

void MenuControler::PlayBtnClick() {
  MakeClickSound();
  Show(btnGroup1, false);
  Show(btnGroup2, true);
}

void MenuControler::BackToMainMenu() {
  MakeClickSound();
  Show(btnGroup1, true);
  Show(btnGroup2, false);
}

// Takes the number of a CharSelectionControler::MODE, which is cast unchecked. Both values are
// written each time, so choosing Solo after Versus sets isVersus back to false although the two
// share the mode SOLO.
void MenuControler::SetMode(int mode, bool versus) {
  MakeClickSound();
  if (CharSelectionControler* c = charSelectionControler.get()) {
    c->currentMode = static_cast<CharSelectionControler::MODE>(mode);
    c->isVersus = versus;
  }
}

void MenuControler::SoloBtnClick() { SetMode(int(CharSelectionControler::MODE::SOLO)); }
void MenuControler::TeamBtnClick() { SetMode(int(CharSelectionControler::MODE::TEAM)); }
void MenuControler::SurvivalBtnClick() { SetMode(int(CharSelectionControler::MODE::SURVIVAL)); }
void MenuControler::TrainingBtnClick() { SetMode(int(CharSelectionControler::MODE::TRAINING)); }
// The versus screen picks a solo match with its own two-step buttons.
void MenuControler::VersusBtnClick() { SetMode(int(CharSelectionControler::MODE::SOLO), true); }

void MenuControler::ShowSelectCharPanel() { Show(selectCharPanel, true); }
void MenuControler::HideSelectCharPanel() { Show(selectCharPanel, false); }
void MenuControler::ShowBtnGroup() { Show(btnGroup, true); }

void MenuControler::OpenSetting() { MakeClickSound(); }
void MenuControler::HideSetting() { MakeClickSound(); }

void MenuControler::TogleSound() {
  MakeClickSound();
  // The sl:: is needed: inside the class the bare name means this method, which would call itself
  // without end.
  sl::TogleSound();
}

void MenuControler::TogleMusic() {
  MakeClickSound();
  sl::TogleMusic();
}

void MenuControler::Rate() {
  MakeClickSound();
  Open(GameSettings::Current().StorePageAddress());
}

void MenuControler::MoreGame() {
  MakeClickSound();
  GameService* service = GameService::Instance.get();
  if (!service) return Notice(noConnectionText);
  // The probe runs off the main loop; the answer comes back here on a later tick.
  Ref<MenuControler> self(this);
  // The callback holds a Ref and resolves it again when the answer comes, because the menu may be
  // gone by then.
  const bool asked = service->CheckConnectionLater(Ref<Component>(this), [self](bool online) {
    MenuControler* menu = self.get();
    if (!menu) return;
    // Put back before the answer is looked at, so the label recovers whether the probe succeeds or
    // fails.
    if (Text* t = menu->moreGamesTxt.get()) t->SetText(menu->moreGamesText);
    if (online)
      menu->Open(GameSettings::Current().DeveloperPageAddress());
    else
      menu->Notice(menu->noConnectionText);
  });
  // A refused click leaves the label as the running probe set it.
  if (!asked) return;  // one probe at a time
  // Relies on the answer coming on a later tick: a callback run inside the call above would
  // restore the label first, and this line would then leave the checking text up.
  if (Text* t = moreGamesTxt.get()) t->SetText(checkingText);
}

void MenuControler::Like() {
  Open(fbUrl.empty() ? GameSettings::Current().SocialPageAddress() : fbUrl);
}

void MenuControler::RewardVideoBtnClick() {
  MakeClickSound();
  if (Text* q = rewardQuestionTxt.get()) {
    const AdsControler* ads = AdsControler::Instance.get();
    std::string text = rewardQuestionText;
    const std::size_t at = text.find("{coins}");
    // The 7 is the length of "{coins}". With a rewardValue of 50 the default text becomes "WATCH A
    // VIDEO FOR 50 FREE COINS?". The change is made on a copy, so the field keeps its placeholder
    // for the next load of the text.
    if (at != std::string::npos) text.replace(at, 7, std::to_string(ads ? ads->rewardValue : 0));
    q->SetText(text);
  }
  // Neither answer shows the button again, so the offer can be taken or declined once per load of
  // the menu.
  Show(rewardVideoBtn, false);
  Show(rewardVideoPanel, true);
}

void MenuControler::ClickYes() {
  Show(rewardVideoPanel, false);
  if (AdsControler* ads = AdsControler::Instance.get()) {
    // Set before ShowAd, so the add-coin mode is already chosen when the video is asked for.
    ads->currentRewardVideoMode = AdsControler::MODE_ADDCOIN;
    ads->ShowAd(kRewardedVideo);
  }
}

void MenuControler::ClickNo() {
  MakeClickSound();
  Show(rewardVideoPanel, false);
}

void MenuControler::Quit() { Application::Quit(); }

void MenuControler::ResetData() {
  // Erasing comes first, as the refresh is meant to show the data as it is afterwards.
  EraseSaved();
  RefreshAfterErase();
}

void MenuControler::RefreshAfterErase() {
  // What the screen shows must not outlive the erase: the balance and the price badges.
  Scene& scene = Engine::Current().activeScene();
  for (CoinTxtUI* t : scene.FindObjectsOfType<CoinTxtUI>()) t->UpdateTextCoin();
  if (CharSelectionControler* c = charSelectionControler.get())
    for (const Ref<CharButton>& button : c->charButtons)
      if (CharButton* b = button.get()) b->SetPriceTxt();
}

}  // namespace sl
