// The stage: which background a match shows, its extent, boundary boxes and walking limits,
// the look's data and its parallax. The cameras: aim, edge clamp and zoom of the following
// camera, the zoom-only camera, and a view without height.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle_harness.h"
#include "fighter/player_controller.h"
#include "match/camera_follow.h"
#include "match/camera_script.h"
#include "match/solo_camera_script.h"
#include "match/stage_background.h"
#include "platform/camera.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_loader.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace sl::test {
namespace {

// The tests work out the view's width from this ratio: a camera of size 4 shows 2 * 4 * 16 / 9,
// about 14.22 units.
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kDt = 1.0f / 60;

// Steps the following camera once per case as a plain function, with no scene or engine, so each
// expected number can be worked out by hand from the tuning.
TEST(FollowCameraTest, AimClampAndZoom) {
  const FollowTuning tuning{1, 1, 4, 0.5f, 1.2f};  // moveSpeed 1: the camera lands at once
  const float minDist = 2 * 4 * kAspect - 4;       // as the battle's first frame computes it
  const float edge = 0.5f + 12 - 4 * kAspect;      // maxOriginX at size 4
  // The inputs are the size before the step and the outermost fighters' x; x and newSize are what
  // one step must give.
  struct Case {
    const char* name;
    float size, minChar, maxChar;
    float x, newSize;
  };
  // With these numbers minDist is about 10.22 and edge about 5.39. Fighters at 0 and 11 have their
  // middle at 5.5, past the edge, so the camera stops at 5.39; they stand 11 apart, more than
  // 10.22, so the size also grows by one frame's step. In the last case 4.01 less 1/60 would be
  // about 3.993, and the smallest size holds it at 4.
  const Case cases[] = {
      {"middle of the fighters", 4, 0, 7, 3.5f, 4},
      {"clamped at the right edge", 4, 0, 11, edge, 4 + kDt},  // far apart: zooming out
      {"clamped at the left edge", 4, -11, 0, -edge, 4 + kDt},
      {"exactly the zoom distance zooms out", 4, -minDist / 2, minDist / 2, 0, 4 + kDt},
      {"zoom in stops at the smallest size", 4.01f, -1, 1, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stage runs from -12 to 12. The clamp is expected at the edge for the size passed in,
    // although the same step may return a larger size.
    FollowStep s = StepFollowCamera({0, 3, -10}, c.size, kAspect, kDt, tuning, -12, 12, c.minChar,
                                    c.maxChar, minDist);
    EXPECT_NEAR(s.position.x, c.x, 1e-4);
    EXPECT_NEAR(s.position.y, 3, 1e-4);
    EXPECT_NEAR(s.position.z, -10, 1e-4);
    EXPECT_NEAR(s.size, c.newSize, 1e-5);
  }
  // Far apart with a fast zoom: the size overshoots what shows both and snaps back to it.
  FollowTuning fast = tuning;
  fast.zoomSpeed = 120;
  FollowStep s = StepFollowCamera({0, 3, -10}, 4, kAspect, kDt, fast, -30, 30, -6, 6, minDist);
  // A speed of 120 for 1/60 s adds 2, which would take the size from 4 to 6. Fighters 12 apart
  // need only 1.2 + 12 / (16 / 9) * 0.5 = 4.575, so that is where it must end.
  EXPECT_NEAR(s.size, 1.2f + 12 / kAspect * 0.5f, 1e-5);
}

// Checks length and direction apart, since a plain mix of the two vectors would get both slightly
// wrong.
TEST(FollowCameraTest, SlerpTurnsByTheFractionAndScalesLinearly) {
  const Vec3 a{0, 0, -10}, b{10, 0, -10};
  const Vec3 half = Slerp(a, b, 0.5f);
  auto len = [](Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
  // The lengths are 10 and about 14.14, so halfway is about 12.07.
  EXPECT_NEAR(len(half), (10 + len(b)) / 2, 1e-4);
  // The angle is measured from the -z axis: a lies on it and b is 45 degrees off, so half the turn
  // is 22.5 degrees.
  EXPECT_NEAR(std::atan2(half.x, -half.z), std::atan2(10.0f, 10.0f) / 2, 1e-5);
  EXPECT_EQ(Slerp(a, b, 2), Slerp(a, b, 1));      // the factor is held to 0..1
  const Vec3 still = Slerp({0, 0, 0}, b, 0.25f);  // from the origin: a plain mix
  EXPECT_NEAR(still.x, 2.5f, 1e-5);
}

class StageTest : public BattleHarness {
 public:
  // Looks the camera up anew at each call, because every battle started builds a new scene and a
  // kept pointer would outlive its object.
  Camera2D* camera() { return scene().Find("Main Camera")->GetComponent<Camera2D>(); }
  float CameraX() { return scene().Find("Main Camera")->transform.position().x; }
};

TEST_F(StageTest, CameraAimsAtTheMiddleOfAnExtentThatIncludesZero) {
  // Training: the opponent's AI stays off after the ready announcement, so both stand still.
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  Seconds(1);
  // Both fighters stand right of zero, so an extent taken from them alone would be 5 to 7 with its
  // middle at 6. Zero counts as the left end, which makes it 0 to 7 and the aim 3.5.
  Player(0)->gameObject()->transform.SetPosition({5, 0.5f, 0});
  Enemy(0)->gameObject()->transform.SetPosition({7, 0.5f, 0});
  // Gives the camera time to travel to its aim before its place is read.
  Seconds(4);
  EXPECT_FLOAT_EQ(holder()->GetMinCharPosX(), 0);
  EXPECT_NEAR(CameraX(), 3.5f, 0.01f);
  // A view without height is skipped, not turned into NaN.
  camera()->orthographicSize = 0;
  // Read after the size is set to zero and before any tick, so movement in the next three ticks
  // would show as a difference.
  const float x = CameraX();
  Ticks(3);
  EXPECT_FLOAT_EQ(CameraX(), x);
  EXPECT_FLOAT_EQ(camera()->orthographicSize, 0);
}

TEST_F(StageTest, ZoomOnlyCameraZoomsOutWhenAFighterStraysAndBackIn) {
  Solo(0, 1);
  // The zoom-only camera gets an object of its own beside the scene's following camera, so its
  // size changes only through the CameraScript added below.
  GameObject* o = scene().CreateObject("Zoom Camera");
  auto* cam = o->AddComponent<Camera2D>();
  cam->orthographicSize = 4;
  auto* zoom = o->AddComponent<CameraScript>();
  Seconds(0.1);
  Enemy(0)->gameObject()->transform.SetPosition({8, 0.5f, 0});
  // One tick is enough to raise the flag; the size itself takes longer and is read after five
  // seconds.
  Ticks(1);
  EXPECT_TRUE(zoom->isZoompingOut);
  Seconds(5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, zoom->maxZoomDistance);
  // The flag drops once the largest size is reached, though the fighters are still as far apart.
  EXPECT_FALSE(zoom->isZoompingOut);
  // Two units apart, near enough for the camera to go back to its smallest size.
  Player(0)->gameObject()->transform.SetPosition({-1, 0.5f, 0});
  Enemy(0)->gameObject()->transform.SetPosition({1, 0.5f, 0});
  Seconds(5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, zoom->minZoomDistance);
  EXPECT_EQ(o->transform.position().x, 0);  // it never moves
}

TEST_F(StageTest, StoredStagePicksTheBackgroundElseOneAtRandom) {
  struct Case {
    const char* name;
    int mode, stage;
    int index;  // -1: drawn at random
    bool logged;
  };
  // Stored stages count from 1 and backgrounds from 0, so stage 3 gives index 2. Stage 0 and
  // survival draw at random without a word in the log; a stage outside the list draws at random
  // too but is logged.
  const Case cases[] = {
      {"stage 1", 1, 1, 0, false},         {"stage 3", 1, 3, 2, false},
      {"stage 4", 1, 4, 3, false},         {"stage 0", 1, 0, -1, false},
      {"survival", 3, 3, -1, false},       {"stage past the last", 1, 9, -1, true},
      {"negative stage", 1, -2, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    // A fixed stage needs one battle. A random one is played with ten seeds, so that more than one
    // background can turn up.
    for (std::uint64_t seed = 1; seed <= (c.index < 0 ? 10u : 1u); ++seed) {
      Reseed(seed);
      // Without this, a line logged by an earlier battle could satisfy or spoil the log check
      // below.
      Log::Clear();
      StartBattle({{"mode", c.mode}, {"playerIndex", 0}, {"enemyIndex", 1}, {"stage", c.stage}});
      BackgroundScript* bg = background();
      ASSERT_NE(bg, nullptr);
      ASSERT_GE(bg->currentIndex, 0);
      ASSERT_LT(bg->currentIndex, static_cast<int>(bg->backgrounds.size()));
      seen.insert(bg->currentIndex);
      EXPECT_EQ(Log::Contains("\"stage\" = " + std::to_string(c.stage)), c.logged);
    }
    // A random case can't name its background, so it only has to show more than one over the ten
    // seeds.
    if (c.index >= 0)
      EXPECT_EQ(seen, std::set<int>{c.index});
    else
      EXPECT_GT(seen.size(), 1u);
  }
}

TEST_F(StageTest, ExtentMovesTheBoxesAndSetsTheWalkingLimits) {
  Solo(0, 1, 2);
  BackgroundScript* bg = background();
  const Renderer* picture = bg->currentBackground->GetComponent<Renderer>();
  const float w = picture->bounds().w;
  EXPECT_GT(w, 0);
  // The stage is centred on zero: half the picture's width each way, widened by the script's
  // deltaX. The boundary boxes and the camera must carry these same two values.
  EXPECT_FLOAT_EQ(bg->minBgX, -0.5f * w - bg->deltaX);
  EXPECT_FLOAT_EQ(bg->maxBgX, 0.5f * w + bg->deltaX);
  EXPECT_FLOAT_EQ(scene().Find("BoxLeft")->transform.position().x, bg->minBgX);
  EXPECT_FLOAT_EQ(scene().Find("BoxRight")->transform.position().x, bg->maxBgX);
  // The controller's own deltaX, a different field from the background's, pulls the walking limits
  // in from the boundary boxes.
  EXPECT_FLOAT_EQ(controller()->minPointX, bg->minBgX + controller()->deltaX);
  EXPECT_FLOAT_EQ(controller()->maxPointX, bg->maxBgX - controller()->deltaX);
  auto* cam = scene().Find("Main Camera")->GetComponent<SoloCameraScript>();
  EXPECT_FLOAT_EQ(cam->minBgX, bg->minBgX);
  EXPECT_FLOAT_EQ(cam->maxBgX, bg->maxBgX);
}

// A rush may run past the walking limit; once the fighter is free again it stands at the
// limit (left out there, an opponent walking to it stops short and the match never ends).
TEST_F(StageTest, ALivingFighterLeftPastTheWalkingLimitComesBackWhateverItDoes) {
  Solo(3, 6, 1);
  Seconds(3.5);  // the ready announcement
  PlayerController* p = Player(0);
  ASSERT_NE(p, nullptr);
  const float limit = controller()->maxPointX;
  using S = PlayerController::type_state;
  // The rule must not depend on what the fighter is doing, so states in which it isn't walking are
  // tried as well.
  for (const S state : {S::IDLE, S::CHARGE, S::SKILL, S::STUN, S::TELEPORTING}) {
    SCOPED_TRACE(static_cast<int>(state));
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({limit + 3.5f, at.y, at.z});
    // Set directly, and no tick runs before the check, so only ReturnInsideStage can have moved
    // the fighter.
    p->currentState = state;
    p->ReturnInsideStage();
    EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, limit);
  }
}

// The same through a frame of play, for every kind of fighter: the machine that never walks
// runs a frame step of its own, and a knock-back had left it out of everyone's reach.
TEST_F(StageTest, EveryKindOfFighterLeftPastTheWalkingLimitIsBackAfterAFrame) {
  Solo(3, 15, 1);  // against the machine
  Seconds(3.5);
  const float limit = controller()->maxPointX;
  for (PlayerController* p : {Player(0), Enemy(0)}) {
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(NameOf(p));
    const Vec3 at = p->gameObject()->transform.position();
    // Frees the fighter from whatever it was doing, since a rush is allowed past the limit while
    // it lasts.
    p->ChangeToIdle();
    p->gameObject()->transform.SetPosition({limit + 6, at.y, at.z});
    Ticks(1);
    // Not an exact match as in the test above: a whole tick of play ran, and any place inside the
    // limit will do.
    EXPECT_LE(p->gameObject()->transform.position().x, limit);
  }
}

// Records where circles land, to see layers slide against each other.
class CircleCanvas : public NullCanvas {
 public:
  // Kept in drawing order, which lets the test tell far shapes from near ones by position in the
  // list.
  std::vector<Vec2> circles;
  void FillCircle(Vec2 c, float, Color) override { circles.push_back(c); }
};

TEST_F(StageTest, EveryStageLooksItsOwnAndFarLayersSlideSlower) {
  std::set<std::string> skies;
  for (const char* name :
       {"StageHarbour", "StageSnowPass", "StageNightMarket", "StageDesertRuins"}) {
    SCOPED_TRACE(name);
    const GameObject* t = engine->FindTemplate(name);
    ASSERT_NE(t, nullptr);
    const auto* stage = t->GetComponent<StageBackground>();
    ASSERT_NE(stage, nullptr);
    const StageLook& look = stage->look();
    // The sky's top colour stands for the stage's look; the set must end with four entries, so two
    // stages sharing a colour fail the test.
    skies.insert(std::to_string(look.skyTop.r) + std::to_string(look.skyTop.g) +
                 std::to_string(look.skyTop.b));
    ASSERT_GE(look.layers.size(), 3u);
    // Layers are listed from far to near, so the last is the floor and the first must slide slower
    // than the world.
    EXPECT_FLOAT_EQ(look.layers.back().parallax, 1);  // the floor moves with the world
    EXPECT_LT(look.layers.front().parallax, 1);
  }
  EXPECT_EQ(skies.size(), 4u);

  // The harbour's sun (parallax 0) keeps its place on screen as the camera moves; the
  // bollards on the pier (parallax 1) move by the camera's travel.
  Solo(0, 1, 1);
  const auto* stage = background()->currentBackground->GetComponent<StageBackground>();
  GameObject* camObj = scene().Find("Main Camera");
  Camera2D* cam = camObj->GetComponent<Camera2D>();
  // Moves the camera and draws the stage alone on a fresh canvas. No tick runs in between, so the
  // following camera can't move it back.
  auto draw = [&](float camX) {
    camObj->transform.SetPosition({camX, 3, -10});
    CircleCanvas canvas;
    stage->Draw(canvas, *cam);
    return canvas.circles;
  };
  const auto at0 = draw(0), at2 = draw(2);
  // The two drawings are compared circle by circle from either end, which only makes sense when
  // both hold the same number.
  ASSERT_EQ(at0.size(), at2.size());
  ASSERT_GE(at0.size(), 3u);
  const float ppu = cam->PixelsPerUnit(1280, 720);
  EXPECT_NEAR(at2.front().x, at0.front().x, 1e-3);
  // The camera went 2 units right, so a shape fixed to the world moves 2 * ppu pixels left.
  EXPECT_NEAR(at2.back().x, at0.back().x - 2 * ppu, 1e-2);
}

TEST_F(StageTest, StageDataFaultsNameTheirLine) {
  struct Case {
    const char* name;
    const char* body;
    const char* fault;
  };
  const Case cases[] = {
      {"no sky",
       R"(<layer name="a" parallax="1"><rect x="0" y="0" w="1" h="1" color="#ffffff"/></layer>)",
       "needs a <sky"},
      {"parallax out of range",
       R"(<sky top="#000000" bottom="#ffffff"/>
<layer name="a" parallax="1.5"><rect x="0" y="0" w="1" h="1" color="#ffffff"/></layer>)",
       ":3: StageBackground: parallax must lie in 0..1"},
      {"bad colour",
       R"(<sky top="#000000" bottom="#ffffff"/>
<layer name="a" parallax="1">
<circle x="0" y="0" r="1" color="red"/></layer>)",
       ":4: StageBackground: color 'red' is not #rrggbb"},
      {"polygon of two corners",
       R"(<sky top="#000000" bottom="#ffffff"/>
<layer name="a" parallax="1"><polygon points="0 0 1 1" color="#ffffff"/></layer>)",
       "at least three corners"},
      {"unknown shape",
       R"(<sky top="#000000" bottom="#ffffff"/>
<layer name="a" parallax="0.5"><star color="#ffffff"/></layer>)",
       "unexpected <star>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        std::string(
            "<template name=\"Bad\">\n<component class=\"StageBackground\" size=\"10 10\">") +
        c.body + "</component></template>";
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadTemplatesFromText(*engine, text, "bad_stage.xml", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("bad_stage.xml"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
  }
}

TEST_F(StageTest, BattleSceneWithoutRoomForEveryModeIsRefusedAtLoad) {
  // Each case makes one edit to the game's real scene, so a refusal can be laid to that edit
  // alone.
  const std::string original = sl::test::ReadFile(Resources::Root() + "/scenes/battle.xml");
  struct Case {
    const char* name;
    std::string from, to;
    const char* fault;
  };
  // An empty replacement deletes the item. Entries are counted from 0 in the faults. In the wide
  // stage case deltaX 2 adds 2 units on each side, 4 in all, which takes the stage past the
  // fighters' sight of 30.
  const Case cases[] = {
      {"one player slot", "playerSlots=\"2\"", "playerSlots=\"1\"", "playerSlots is 1"},
      {"three spawn points", "<item ref=\"Spawner/SpawnEnemy2\"/>", "",
       "spawnPoint needs 4 set points"},
      {"no centre point", "<field name=\"centerPoint\" ref=\"Spawner/Center\"/>", "",
       "centerPoint is not set"},
      {"a stage that is no picture", "<item template=\"StageSnowPass\"/>",
       "<item template=\"Brennic\"/>", "background 1 is not a stage template"},
      {"a stage wider than the fighters can see", "class=\"BackgroundScript\" deltaX=\"0\"",
       "class=\"BackgroundScript\" deltaX=\"2\"",
       "findTargetLength 30 does not reach across stage StageDesertRuins (32 m wide)"},
      {"a fighter left out of the roster", "<item template=\"Cogwright\"/>", "",
       "the roster (players) has 15 fighters; the game has 16"},
      {"the roster out of order", "<item template=\"Warden\"/><item template=\"Umbra\"/>",
       "<item template=\"Umbra\"/><item template=\"Warden\"/>",
       "roster entry 13 is Umbra; character 13 is Warden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = original;
    const auto at = text.find(c.from);
    // If the scene's wording changes, the case stops here instead of checking an unedited scene.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    // The edited text must still parse; the missing room is found only by the check that follows.
    auto data = ParseSceneText(text, "battle.xml", errors);
    ASSERT_TRUE(data) << errors.front();
    EXPECT_FALSE(CheckBattleScene(*engine, *data, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("battle.xml:"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
  }
  std::vector<std::string> errors;
  // The unedited scene has to pass, or the refusals above would prove nothing about the edits.
  auto data = ParseSceneText(original, "battle.xml", errors);
  ASSERT_TRUE(data);
  EXPECT_TRUE(CheckBattleScene(*engine, *data, errors)) << errors.front();
}

}  // namespace
}  // namespace sl::test
