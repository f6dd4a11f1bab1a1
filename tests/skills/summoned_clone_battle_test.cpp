// A real summoned skill object end to end in a headless battle: Oskel's third skill sends his
// shadow from the skill helper; it takes the caster's side, walks at the opponent, strikes it
// and fades away, and the caster's own side is never touched. The opponent's shadow hits the
// player. STRIKELINE_PICTURES=dir also saves the battle with the shadow on its way.
#include <cstdlib>

#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/catalogue/tavrin_clone.h"

namespace sl::test {
namespace {

class SummonedCloneBattle : public BattleHarness {
 protected:
  // The shadows on the stage now.
  std::vector<TavrinClone*> Clones() {
    std::vector<TavrinClone*> out;
    for (auto& root : scene().roots())
      if (auto* s = root->GetComponent<TavrinClone>()) out.push_back(s);
    return out;
  }
  // Holds a fighter's AI and guard still, so only the skill acts.
  static void Calm(PlayerController* p) {
    for (const auto& c : p->gameObject()->components())
      if (c->GetClass().name == "AI" || c->GetClass().name == "DefendAI") c->SetEnabled(false);
  }
  static void Ready(PlayerController* p) {
    for (auto& slot : p->skillStatus) slot->canUseSkill = true, slot->cooldown = 0;
  }
};

TEST_F(SummonedCloneBattle, OskelsShadowWalksToTheOpponentAndStrikesIt) {
  for (bool playerCasts : {true, false}) {
    SCOPED_TRACE(playerCasts ? "the player casts" : "the opponent casts");
    if (!playerCasts) Open(kSeed);
    Solo(playerCasts ? 2 : 1, playerCasts ? 1 : 2);
    Seconds(2.5);  // the ready announcement, then play
    ASSERT_EQ(State(), GameState::Playing);
    PlayerController* player = Player(0);
    PlayerController* enemy = Enemy(0);
    ASSERT_TRUE(player && enemy);
    Calm(player), Calm(enemy);
    PlayerController* caster = playerCasts ? player : enemy;
    PlayerController* victim = playerCasts ? enemy : player;
    ASSERT_EQ(NameOf(caster), "Oskel");
    // Face to face, four metres apart.
    const float y = caster->gameObject()->transform.position().y;
    caster->gameObject()->transform.SetPosition({-2, y, 0});
    victim->gameObject()->transform.SetPosition({2, y, 0});
    caster->ForceChangeDirection("right");
    victim->ForceChangeDirection("left");
    Ticks(2);
    Ready(caster);
    const float before = victim->health;
    caster->UseSkill(3);
    Seconds(0.3);
    const std::vector<TavrinClone*> clones = Clones();
    ASSERT_EQ(clones.size(), 1u) << "the skill helper made one shadow";
    EXPECT_EQ(clones[0]->skillType, caster->currentTypeObject) << "the caster's side";
    EXPECT_GT(clones[0]->gameObject()->transform.position().x, -2) << "in front of the caster";
    if (const char* dir = std::getenv("STRIKELINE_PICTURES"); dir && playerCasts) {
      SoftwareCanvas c(1280, 720);
      PaintFrame(*engine, c);
      std::string error;
      EXPECT_TRUE(WritePng(c, std::string(dir) + "/summoned_clone_battle.png", error)) << error;
    }
    Seconds(1.2);
    EXPECT_FLOAT_EQ(victim->health, before - 20) << "the shadow's strong hit";
    EXPECT_FLOAT_EQ(caster->health, caster->maxHealth);
    Seconds(1);
    EXPECT_TRUE(Clones().empty()) << "faded away after its time";
  }
}

}  // namespace
}  // namespace sl::test
