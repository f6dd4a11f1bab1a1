// Opponents only in the menus: refused for the player's fighter and team mates (with the
// panel's message), taken for opponent picks, never bought whatever the coins, and marked on
// their buttons in place of a price badge.
#include <functional>

#include "menu_harness.h"
#include "progress/roster.h"

namespace sl::test {
namespace {

// Checks one rule from several sides: a fighter that is only an opponent can be picked against the
// player but not for the player, and no coins change hands for it. The table case walks the panel
// to a given slot, touches a fighter and compares index, highlight, preview, message and store
// with the expected outcome. The other cases check the marks on the buttons and the random pick.
// The helpers turn the panel's widgets into plain strings, so a hidden message reads as empty.
class OpponentOnly : public MenuHarness {
 public:
  std::string Message() {
    return Shown(Panel("Message")) ? TextOf(Panel("Message")) : std::string();
  }
  std::string Preview(const std::string& group, const std::string& slot) {
    return SpriteOf(Panel(group + "/" + slot + "/Icon"));
  }
  // The index goes straight into kRoster, so it must be a valid roster index.
  static std::string Portrait(int i) {
    return "portrait/" + std::string(kRoster[static_cast<std::size_t>(i)].name);
  }
};

TEST_F(OpponentOnly, PicksTakeThemOnlyAgainstThePlayerAndNeverSellThem) {
  struct Case {
    const char* name;
    const char* modeButton;
    std::vector<std::string> before;  // panel taps that lead to the pick
    int fighter;                      // touched
    bool taken;
    const char* previewGroup;
    const char* previewSlot;
  };
  const std::vector<Case> cases = {
      {"solo, the player's fighter", "SoloBtn", {}, 13, false, "SingleGroup", "PlayerPreview"},
      {"training, the player's fighter",
       "TrainingBtn",
       {},
       15,
       false,
       "SingleGroup",
       "PlayerPreview"},
      {"survival, the player's fighter",
       "SurvivalBtn",
       {},
       14,
       false,
       "SurvivalGroup",
       "PlayerPreview"},
      {"team, the lead", "TeamBtn", {}, 15, false, "TeamGroup", "Team0"},
      {"team, the team mate",
       "TeamBtn",
       {"TeamGroup/NextPlayerTeamBtn"},
       13,
       false,
       "TeamGroup",
       "Team1"},
      {"solo, the opponent",
       "SoloBtn",
       {"SingleGroup/NextPlayerBtn"},
       13,
       true,
       "SingleGroup",
       "EnemyPreview"},
      {"training, the opponent",
       "TrainingBtn",
       {"SingleGroup/NextPlayerBtn"},
       14,
       true,
       "SingleGroup",
       "EnemyPreview"},
      {"team, the first opponent",
       "TeamBtn",
       {"TeamGroup/NextPlayerTeamBtn", "TeamGroup/NextPlayerTeamBtn"},
       15,
       true,
       "TeamGroup",
       "Team2"},
      {"team, the second opponent",
       "TeamBtn",
       {"TeamGroup/NextPlayerTeamBtn", "TeamGroup/NextPlayerTeamBtn", "TeamGroup/NextEnemyTeamBtn"},
       14,
       true,
       "TeamGroup",
       "Team3"},
      {"solo, a fighter for sale as the player's",
       "SoloBtn",
       {},
       12,
       true,
       "SingleGroup",
       "PlayerPreview"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Coins enough for anything: an opponent only must still not be bought.
    OpenFresh({{savedkey::kCoin, 100000}});
    OpenMode(c.modeButton);
    for (const std::string& tap : c.before) Touch(Panel(tap));
    const int before = selection()->currentIndex;
    Touch(Fighter(c.fighter));
    if (!IsOpponentOnly(c.fighter)) Touch(Fighter(c.fighter));  // a purchase is confirmed
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(selection()->currentIndex, c.taken ? c.fighter : before);
    EXPECT_EQ(Highlighted(Fighter(c.fighter)), c.taken);
    EXPECT_EQ(Preview(c.previewGroup, c.previewSlot) == Portrait(c.fighter), c.taken);
    if (IsOpponentOnly(c.fighter)) {
      EXPECT_EQ(Message().empty(), c.taken) << Message();
      if (!c.taken) {
        EXPECT_NE(Message().find("OPPONENT ONLY"), std::string::npos) << Message();
      }
      EXPECT_EQ(Coins(), 100000) << "never sold";
      EXPECT_EQ(Stored(savedkey::UnlockedChar(c.fighter)), -1) << "never unlocked";
    } else {
      EXPECT_LT(Coins(), 100000) << "a fighter for sale is bought on the second touch";
    }
  }
}

TEST_F(OpponentOnly, ButtonsWearTheMarkInPlaceOfAPriceBadge) {
  OpenFresh();
  OpenMode("SoloBtn");
  // Fatal because the loop uses one index for both the buttons and kRoster, so their sizes have to
  // agree.
  ASSERT_EQ(RosterSize(), kRosterFighterCount);
  for (int i = 0; i < kRosterFighterCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(Fighter(i) + "/OpponentOnly"), IsOpponentOnly(i));
    if (IsOpponentOnly(i)) {
      EXPECT_FALSE(BadgeShown(i)) << "no price: never sold";
      EXPECT_EQ(TextOf(Fighter(i) + "/OpponentOnly/Label"), "OPPONENT ONLY");
    }
    EXPECT_EQ(TextOf(Fighter(i) + "/Name"),
              std::string(kRoster[static_cast<std::size_t>(i)].shown));
  }
}

// The random button stands in for the player's own touch: it never lands on an opponent only.
TEST_F(OpponentOnly, RandomPickNeverLandsOnOne) {
  OpenFresh();
  // Set after OpenFresh, which starts the game that provides the instance, and before the panel
  // opens.
  DataScript::Instance->isUnlockAll = true;  // even with every fighter unlocked
  OpenMode("SoloBtn");
  // A random choice can only be sampled, hence many taps. OpenFresh uses the harness's default
  // seed, so each run starts from the same one.
  for (int i = 0; i < 200; ++i) {
    Tap(Panel("RandomBtn"));
    // Stops at the first bad pick and prints its index.
    ASSERT_FALSE(IsOpponentOnly(selection()->currentIndex)) << selection()->currentIndex;
  }
}

}  // namespace
}  // namespace sl::test
