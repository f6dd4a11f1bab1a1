// The fighter files: each loads and passes its checks, broken copies fail naming their file,
// and the loaded fighters stand, jump, fall and fight on a real ground.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "ai/ai_info.h"
#include "ai/android_enemy.h"
#include "fighter/fighter_check.h"
#include "fighter/fighter_figure.h"
#include "fighter_fixture.h"
#include "match/game_data.h"
#include "platform/data/asset_check.h"
#include "platform/data/template_loader.h"
#include "platform/resources.h"
#include "progress/roster.h"
#include "support/temp_folder.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class FighterFiles : public FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameData(engine, errors)) << Joined(errors);  // as the game starts
  }

  const GameObject& Template(const std::string& name) {
    const GameObject* t = engine.FindTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }

  PlayerController* Place(const std::string& name, Side side, float x, bool faceLeft = false) {
    GameObject* o = engine.Instantiate(Template(name), {x, 0.5f, 0}, {0, faceLeft ? 180.0f : 0, 0});
    auto* pc = o->GetComponent<PlayerController>();
    pc->currentTypeObject = side;
    if (side == Side::ENEMY) o->tag = "Enemy";
    return pc;
  }

  static float Y(PlayerController* p) { return p->gameObject()->transform.position().y; }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
};

TEST_F(FighterFiles, EveryFighterPassesItsChecksAndItsFigureFillsItsBody) {
  ASSERT_EQ(FighterNames().size(), std::size_t(kRosterFighterCount));
  std::set<float> reaches, speeds;
  for (const std::string& name : FighterNames()) {
    const GameObject& t = Template(name);
    EXPECT_EQ(Joined(CheckFighterTemplate(t)), "") << name;
    EXPECT_EQ(t.tag, "Player") << name;
    auto* pc = t.GetComponent<PlayerController>();
    EXPECT_GE(pc->maxTypeAtk, 3) << name;
    EXPECT_LE(pc->maxTypeAtk, 5) << name;
    reaches.insert(pc->attackLength);
    speeds.insert(pc->normalMoveSpeed);

    // At rest the figure's feet stand on the bottom of the body box and its head reaches the
    // top (gear may stick out).
    const Figure& figure = *t.GetComponent<FighterFigure>()->figure();
    const AnimationClip& idle = *t.GetComponent<Animator>()->controller()->Find("Idle");
    std::vector<PlacedPart> placed = PlaceFigure(figure, SamplePose(idle, 0));
    Vec3 box = t.GetComponent<BoxCollider2D>()->size;
    EXPECT_NEAR(BoundsOf(placed).min.y, -box.y / 2, 0.05f) << name;
    auto head = std::find_if(placed.begin(), placed.end(),
                             [](const PlacedPart& p) { return p.part->name == "head"; });
    ASSERT_NE(head, placed.end()) << name;
    EXPECT_NEAR(head->centre.y + head->part->size.y / 2, box.y / 2, 0.08f) << name;
  }
  EXPECT_GE(reaches.size(), 6u);  // they play differently
  EXPECT_GE(speeds.size(), 6u);

  std::ostringstream out;
  EXPECT_EQ(CheckAssets(Resources::Root(), out), 0) << out.str();
}

// A copy of the assets with one fighter file changed.
struct BrokenCase {
  const char* what;
  const char* file;
  const char* from;  // text replaced (nullptr: the file is removed)
  const char* to;
  const char* fault;  // expected in the report, after the file's name
};

TEST(FighterFileFaults, ABrokenCopyFailsNamingItsFileAndNothingLoads) {
  const BrokenCase cases[] = {
      {"attackDamages too short", "corvel.xml", "attackDamages=\"4 4 5 6 9\"",
       "attackDamages=\"4 4\"", "attackDamages has 2 entries; it needs 5"},
      {"no Defend clip", "corvel.xml", "state=\"Defend\"", "state=\"Guard\"",
       "no clip for state \"Defend\""},
      {"event naming a missing operation", "corvel.xml", "op=\"StartEnd\"", "op=\"StartEnded\"",
       "operation StartEnded with argument none is on no component"},
      {"event with the wrong argument type", "corvel.xml", "op=\"CastAttack\" int=\"0\"",
       "op=\"CastAttack\" float=\"0\"", "operation CastAttack with argument float"},
      {"AI list short of a slot", "corvel.xml", "skillWaitPlayerIdle=\"0 0 1\"",
       "skillWaitPlayerIdle=\"0 0\"", "AI skillWaitPlayerIdle has 2 entries"},
      {"no defend capacity", "corvel.xml", "maxTimeDefend=\"4\"", "maxTimeDefend=\"0\"",
       "maxTimeDefend must be above 0"},
      {"pose of a missing part", "corvel.xml", "<part name=\"armR\" angle=\"40\"/>",
       "<part name=\"arm\" angle=\"40\"/>", "poses part \"arm\", which the figure does not have"},
      {"figure part under a missing parent", "corvel.xml", "parent=\"torso\" shape=\"ellipse\"",
       "parent=\"chest\" shape=\"ellipse\"",
       "part \"head\": parent \"chest\" is not a part defined before it"},
      // Values out of range: each would play as nonsense or overflow on its way to the screen.
      {"negative health", "corvel.xml", "health=\"85\"", "health=\"-100\"",
       "corvel.xml:7: fighter Corvel: health is -100; it must be above 0 to 100000"},
      {"no health", "corvel.xml", "health=\"85\"", "health=\"0\"", "health is 0"},
      {"health beyond any bar", "corvel.xml", "health=\"85\"", "health=\"3e38\"",
       "health is 3e+38; it must be above 0 to 100000"},
      {"negative mass", "corvel.xml", "mass=\"0.8\"", "mass=\"-2\"",
       "corvel.xml:5: fighter Corvel: mass is -2; it must be above 0 to 10000"},
      {"jumps without end", "corvel.xml", "maxNumJump=\"2\"", "maxNumJump=\"2147483647\"",
       "maxNumJump is 2147483647; it must be from 0 to 10"},
      {"a blow of 3e38", "corvel.xml", "attackDamages=\"4 4 5 6 9\"",
       "attackDamages=\"4 4 3e38 6 9\"", "attackDamages entry 3 is 3e+38"},
      {"a slot cooling down backwards", "corvel.xml", "indexSkill=\"2\" MAX_COOLDOWN=\"",
       "indexSkill=\"2\" MAX_COOLDOWN=\"-", "Slot2: MAX_COOLDOWN is -"},
      {"a guard more likely than certain", "corvel.xml", "percentDefend=\"0.35\"",
       "percentDefend=\"35\"", "percentDefend is 35; it must be from 0 to 1"},
      // A box carried in the fighter's own view ray holds its AI still for good.
      {"a carried box that rays find", "corvel.xml", "<object name=\"Slot1\">",
       "<object name=\"Palm\" layer=\"Effect\"><component class=\"BoxCollider2D\"/></object>"
       "<object name=\"Slot1\">",
       "fighter Corvel: Palm: its BoxCollider2D is found by rays"},
      {"a fighter of the roster missing", "rubeck.xml", nullptr, nullptr,
       "no fighter \"Rubeck\" (character 7)"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    const std::string broken = dir / ("fighters/" + std::string(c.file));
    if (c.from) {
      std::string text = test::ReadFile(broken);
      std::size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.from;
      text.replace(at, std::string(c.from).size(), c.to);
      test::WriteFile(broken, text);
    } else {
      fs::remove(broken);
    }
    const std::string where = c.from ? broken + ":" : dir / "fighters: ";
    auto reports = [&](const std::string& all) {
      EXPECT_NE(all.find(where), std::string::npos) << all;
      EXPECT_NE(all.find(c.fault), std::string::npos) << all;
    };

    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out), 2);
    reports(out.str());

    {
      Engine engine;
      std::vector<std::string> errors;
      ASSERT_TRUE(LoadTemplateFolder(engine, dir / "effects", errors)) << Joined(errors);
      EXPECT_FALSE(LoadFighterTemplates(engine, errors, dir / "fighters"));
      reports(Joined(errors));
      EXPECT_EQ(engine.FindTemplate("Brennic"), nullptr);  // all or nothing
    }
    Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors));  // the game's start-up
    reports(Joined(errors));
  }
}

TEST(FighterFileFaults, AMissingFolderIsReported) {
  Engine engine;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadFighterTemplates(engine, errors, "/nonexistent/fighters"));
  EXPECT_EQ(Joined(errors), "/nonexistent/fighters: cannot be read (not a folder)\n");
}

// Every fighter lands and stands, jumps 2 to 3 m, and a knock-down throws it a couple of
// metres back (gravity and masses as in the data).
TEST_F(FighterFiles, EveryFighterStandsJumpsAndFallsAsTuned) {
  for (const std::string& name : FighterNames()) {
    SCOPED_TRACE(name);
    PlayerController* p = Place(name, Side::PLAYER, 0);
    float half = p->GetComponent<BoxCollider2D>()->size.y / 2;
    Settle(90);
    EXPECT_NEAR(Y(p), half, 0.03f);  // on the ground's top at y = 0
    EXPECT_NEAR(p->GetComponent<Rigidbody2D>()->velocity().y, 0, 1e-3f);
    EXPECT_EQ(Anim(p), "Idle");  // "Start" ended in StartEnd
    EXPECT_EQ(LayerOf(p), "Player");

    float rest = Y(p), top = rest;
    p->Jump();
    for (int i = 0; i < 90; ++i) {
      engine.Tick();
      top = std::max(top, Y(p));
    }
    EXPECT_GT(top - rest, 2.0f);
    EXPECT_LT(top - rest, 3.0f);
    EXPECT_FALSE(p->isJumping);  // landed
    EXPECT_NEAR(Y(p), rest, 0.03f);

    // With no opponent in sight the fighter looks about, so its facing is read at the blow.
    float x0 = X(p);
    int facing = p->GetIntDirection();
    p->GetStrongAttack(1);  // thrown away from where it faces
    engine.RunTicks(90);
    float thrown = (x0 - X(p)) * static_cast<float>(facing);
    EXPECT_GT(thrown, 1.5f);
    EXPECT_LT(thrown, 4.0f);
    EXPECT_NEAR(Y(p), rest, 0.03f);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

// On every layer a fighter takes, fighters stand on the ground and pass through one another.
TEST_F(FighterFiles, OnEveryFighterLayerFightersStandAndPassThroughEachOther) {
  PlayerController* a = Place("Brennic", Side::PLAYER, 0);
  PlayerController* b = Place("Oskel", Side::ENEMY, 0.3f, true);
  Settle(90);
  const float ya = Y(a), yb = Y(b);
  for (const char* layer : {"Player", "Enemy", "PlayerUsingSkill", "Teleport"}) {
    SCOPED_TRACE(layer);
    a->gameObject()->SetLayer(NameToLayer(layer));
    b->gameObject()->SetLayer(NameToLayer(layer));
    engine.RunTicks(30);
    EXPECT_NEAR(Y(a), ya, 0.01f);
    EXPECT_NEAR(Y(b), yb, 0.01f);
    EXPECT_NEAR(X(a), 0, 0.01f);  // never pushed apart
    EXPECT_NEAR(X(b), 0.3f, 0.01f);
  }
}

// Holding attack, each fighter plays its whole combo from its data and its blows take health
// from another loaded fighter, standing as far off as the AI starts its attacks from.
TEST_F(FighterFiles, EveryFightersComboHurtsAnotherFighter) {
  std::optional<AiInfoContainer> tuning =
      AiInfoContainer::Load(AiInfoContainer::CatalogueFor(false));
  ASSERT_TRUE(tuning);
  const float edge = tuning->aiInfo.atkViewLength - 0.05f;  // the near side of the target's box
  const float targetHalf = Template("Oskel").GetComponent<BoxCollider2D>()->size.x / 2;
  for (const std::string& name : FighterNames()) {
    SCOPED_TRACE(name);
    PlayerController* a = Place(name, Side::PLAYER, 0);
    PlayerController* b = Place("Oskel", Side::ENEMY, edge + targetHalf, true);
    Settle(90);
    float full = b->health;
    std::set<std::string> played;
    // The machine's own per-frame step holds no combo: its AI asks for each blow, as here.
    const bool machine = dynamic_cast<AndroidEnemy*>(a) != nullptr;
    a->StartDoingCombo();
    for (int i = 0; i < 180; ++i) {
      if (machine) a->Attack();
      engine.Tick();
      played.insert(Anim(a));
    }
    a->FinishDoingCombo();
    EXPECT_TRUE(played.count("Attack" + std::to_string(a->maxTypeAtk)));
    EXPECT_LE(b->health, full - a->attackDamages[0] - a->attackDamages[1]);
    EXPECT_EQ(a->health, a->maxHealth);  // the target does not fight back
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
