// The menu's way into the tutorial: its Tutorial button, the help pages, and the offer to
// take the tutorial made once on the first start of a fresh install (remembered in the
// store, so an erase brings it back). Only the game's own window makes the offer; headless
// runs, command-line matches and tests never see it.
#pragma once
#include "platform/engine.h"

namespace sl {

class TutorialMenu : public Component {
  SL_COMPONENT(TutorialMenu, Component)
 public:
  Ref<GameObject> offerPanel;
  Ref<GameObject> helpPanel;

  // Set by the windowed game before the menu opens.
  static void SetOfferAllowed(bool allowed);
  static bool offerAllowed();

  void Start() override;

  void OpenTutorial();
  void DeclineOffer();
  void ShowHelp();
};

}  // namespace sl
