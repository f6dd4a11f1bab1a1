// The help pages from the menu and from the tutorial, and the first-start offer of the
// tutorial: made once on a fresh install's first start, again after an erase, never when
// the game is not the player's own window.
#include "menus/tutorial_offer.h"
#include "tutorial/tutorial_panel.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

// Drives the menu and tutorial scenes by tapping named canvas objects, then checks which panels
// show, which scene is loaded and what was stored. A scene has to be opened before a panel can be
// looked up or tapped. The permission for the offer is static state of TutorialMenu that outlives
// a fixture, so a test wanting the offer sets it before opening the menu, and teardown withdraws
// it for the tests that follow.
class HelpAndOffer : public TutorialHarness {
 public:
  void TearDown() override {
    TutorialMenu::SetOfferAllowed(false);
    TutorialHarness::TearDown();
  }
  // Null when the open scene has no such panel; callers use the result unchecked, so they open the
  // menu first.
  TutorialPanel* pages() {
    GameObject* o = Find("Canvas/HelpPanel");
    return o ? o->GetComponent<TutorialPanel>() : nullptr;
  }
  std::string Title() { return TextOf("Canvas/HelpPanel/Title"); }
};

TEST_F(HelpAndOffer, ThePagesTurnAndWrapRound) {
  Open();
  Tap("Canvas/BtnGroup1/HelpBtn");
  ASSERT_TRUE(Shown("Canvas/HelpPanel"));
  std::vector<std::string> seen;
  // Each page is read before the tap that leaves it: samples 0 to 3 are four pages, and sample 4,
  // after four taps, is the first again.
  for (int i = 0; i < 5; ++i) {
    seen.push_back(Title() + "|" + SpriteOf("Canvas/HelpPanel/Picture") + "|" +
                   TextOf("Canvas/HelpPanel/Line3"));
    Tap("Canvas/HelpPanel/NextBtn");
  }
  EXPECT_EQ(seen[0], "CONTROLS|help/controls|KEYS: ARROWS MOVE, A ATTACKS, SPACE JUMPS.");
  EXPECT_NE(seen[1], seen[0]);
  EXPECT_NE(seen[2], seen[1]);
  // The last page names the keys the others leave out: teleport and Escape.
  EXPECT_EQ(seen[3].substr(0, seen[3].find('|')), "MORE KEYS");
  EXPECT_NE(seen[3].find("ESCAPE"), std::string::npos);
  EXPECT_EQ(seen[4], seen[0]) << "after the last page comes the first";
  Tap("Canvas/HelpPanel/CloseBtn");
  EXPECT_FALSE(Shown("Canvas/HelpPanel"));
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
}

TEST_F(HelpAndOffer, WithMaxIdOneTwoPagesAlternate) {
  Open();
  // maxId is the last page's index, not a page count: with 1, ids run 0, 1 and then back to 0.
  pages()->maxId = 1;
  Tap("Canvas/BtnGroup1/HelpBtn");
  std::vector<int> ids;
  for (int i = 0; i < 5; ++i) {
    ids.push_back(pages()->currentId);
    pages()->Next();
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(HelpAndOffer, BackAndTheBackKeyReturnToTheMenu) {
  struct Case {
    const char* name;
    bool fromTutorial;
    bool byKey;
  };
  for (const Case c : {Case{"menu, key", false, true}, Case{"menu, button", false, false},
                       Case{"tutorial, key", true, true}, Case{"tutorial, button", true, false}}) {
    SCOPED_TRACE(c.name);
    if (c.fromTutorial) {
      OpenTutorial();
      Touch("Canvas/HelpBtn");
    } else {
      Open();
      Touch("Canvas/BtnGroup1/HelpBtn");
    }
    ASSERT_TRUE(Shown("Canvas/HelpPanel"));
    Tap("Canvas/HelpPanel/NextBtn");
    if (c.byKey)
      Key("Escape");
    else
      Tap("Canvas/HelpPanel/MenuBtn");
    Ticks(1);
    // Decisive for the tutorial cases, which must change scene; the menu cases start in scene 0,
    // so there the hidden panel is the proof.
    EXPECT_EQ(scene().buildIndex(), 0);
    EXPECT_FALSE(Shown("Canvas/HelpPanel"));
    EXPECT_EQ(engine->timeScale(), 1) << "the back key did not pause on its way out";
  }
}

TEST_F(HelpAndOffer, TheOfferComesOnceOnAFreshInstallAndAgainAfterAnErase) {
  TutorialMenu::SetOfferAllowed(true);
  OpenFresh();
  ASSERT_TRUE(Shown("Canvas/TutorialOfferPanel"));
  // Checked while the panel is still unanswered: showing the offer is enough to use it up,
  // whatever the player picks.
  EXPECT_EQ(Stored("TutorialOffered"), 1);
  Tap("Canvas/TutorialOfferPanel/NoBtn");
  EXPECT_FALSE(Shown("Canvas/TutorialOfferPanel"));

  Open();  // the next start
  EXPECT_FALSE(Shown("Canvas/TutorialOfferPanel"));

  Tap("Canvas/BtnGroup1/EraseBtn");
  Tap("Canvas/ErasePanel/YesBtn");
  Open();
  ASSERT_TRUE(Shown("Canvas/TutorialOfferPanel")) << "an erase brings the offer back";
  Touch("Canvas/TutorialOfferPanel/YesBtn");
  EXPECT_EQ(scene().buildIndex(), kTutorialSceneIndex);
}

TEST_F(HelpAndOffer, NoOfferOutsideThePlayersOwnWindow) {
  OpenFresh();
  EXPECT_FALSE(Shown("Canvas/TutorialOfferPanel"));
  EXPECT_EQ(Stored("TutorialOffered"), -1) << "nothing remembered either";
}

}  // namespace
}  // namespace sl::test
