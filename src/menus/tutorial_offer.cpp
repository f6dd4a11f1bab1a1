/*
 * Opens the tutorial scene and the help panel from the menu, and makes the one-time tutorial
 * offer. Start reads the permission flag once, so SetOfferAllowed has to run before it; otherwise
 * the offer is not made.
 */
#include "menus/tutorial_offer.h"

#include "match/game_data.h"
#include "menus/menu_sound.h"
#include "platform/log.h"
#include "progress/saved_data.h"

namespace sl {

namespace {
bool g_offerAllowed = false;
}  // namespace

SL_DEFINE_COMPONENT(TutorialMenu) {
  b.Field("offerPanel", &TutorialMenu::offerPanel);
  b.Field("helpPanel", &TutorialMenu::helpPanel);
  b.Op("OpenTutorial", &TutorialMenu::OpenTutorial);
  b.Op("DeclineOffer", &TutorialMenu::DeclineOffer);
  b.Op("ShowHelp", &TutorialMenu::ShowHelp);
}

void TutorialMenu::SetOfferAllowed(bool allowed) { g_offerAllowed = allowed; }
bool TutorialMenu::offerAllowed() { return g_offerAllowed; }

void TutorialMenu::Start() {
  if (!g_offerAllowed || HasSaved(savedkey::kTutorialOffered)) return;
  if (GameObject* panel = offerPanel.get()) panel->SetActive(true);
  // Stored when the offer is made, not when it is answered, so quitting with the panel open does
  // not bring it back.
  WriteSaved(savedkey::kTutorialOffered, 1);
}

void TutorialMenu::OpenTutorial() {
  MakeClickSound();
  // A missing scene is logged and the menu stays as it is.
  if (!Engine::Current().HasScene(kTutorialSceneIndex)) {
    Log::Error("TutorialMenu: the tutorial scene (scenes/tutorial.xml) is not loaded");
    return;
  }
  LoadScene(kTutorialSceneIndex);
}

void TutorialMenu::DeclineOffer() {
  MakeClickSound();
  if (GameObject* panel = offerPanel.get()) panel->SetActive(false);
}

void TutorialMenu::ShowHelp() {
  MakeClickSound();
  if (GameObject* panel = helpPanel.get()) panel->SetActive(true);
}

}  // namespace sl
