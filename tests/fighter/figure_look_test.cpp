// The fighters' looks: every state poses the figure in its own way, and no two fighters
// look alike. STRIKELINE_PICTURES=dir also saves one sheet per fighter with every state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "fighter/fighter_figure.h"
#include "fighter/figure_painter.h"
#include "match/game_data.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/log.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "progress/roster.h"

namespace sl {
namespace {

// Every fighter of the roster, by template name.
std::vector<std::string> Fighters() {
  std::vector<std::string> out;
  for (const RosterEntry& e : kRoster) out.emplace_back(e.name);
  return out;
}
const char* const kStates[] = {"Start",      "Idle",    "Move",    "FastMove", "Jump",
                               "JumpAttack", "Attack1", "Attack2", "Attack3",  "Defend",
                               "Charge",     "Damaged", "Die",     "Teleport", "Skill1"};
// States a player must tell apart at a glance.
const char* const kDistinct[] = {"Idle", "Attack1", "Defend", "Charge", "Damaged", "Die"};

class FigureLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameData(engine, errors)) << errors.front();
  }
  void TearDown() override { Log::SetEcho(true); }

  // A copy of the fighter held still in the state, sampled past its middle.
  GameObject* Posed(const std::string& fighter, const std::string& state, Vec3 at) {
    GameObject* f = engine.Instantiate(*engine.FindTemplate(fighter), at, {0, 0, 0});
    f->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* anim = f->GetComponent<Animator>();
    anim->Play(state);
    const AnimationClip* clip = anim->controller()->Find(state);
    anim->Advance(0);
    anim->Advance(clip ? clip->duration * (state == "Die" ? 1.0f : 0.6f) : 0);
    return f;
  }
  std::vector<Vec2> Outline(GameObject* f) {
    auto* fig = f->GetComponent<FighterFigure>();
    std::vector<Vec2> pts;
    for (const PlacedPart& p :
         PlaceFigure(*fig->figure(), f->GetComponent<Animator>()->CurrentPose()))
      for (Vec2 q : PartOutline(p)) pts.push_back(q);
    return pts;
  }

  Engine engine;
};

TEST_F(FigureLooks, EveryFighterPosesItsStatesApart) {
  for (const std::string& fighter : Fighters()) {
    SCOPED_TRACE(fighter);
    std::map<std::string, std::vector<Vec2>> outlines;
    for (const char* state : kDistinct) {
      GameObject* f = Posed(fighter, state, {});
      outlines[state] = Outline(f);
      engine.Destroy(f);
      engine.Tick();
    }
    for (auto a = outlines.begin(); a != outlines.end(); ++a)
      for (auto b = std::next(a); b != outlines.end(); ++b) {
        float moved = 0;
        for (std::size_t i = 0; i < a->second.size(); ++i)
          moved = std::max(moved, Vec2::Distance(a->second[i], b->second[i]));
        EXPECT_GT(moved, 0.15f) << a->first << " looks like " << b->first;
      }
  }
}

TEST_F(FigureLooks, NoTwoFightersLookAlike) {
  // Each fighter alone in a small picture; pictures are compared pixel by pixel.
  GameObject* cam = engine.CreateObject("Camera");
  cam->AddComponent<Camera2D>()->orthographicSize = 1.1f;
  cam->transform.SetPosition({0, 0.9f, 0});
  std::vector<SoftwareCanvas> shots;
  for (const std::string& fighter : Fighters()) {
    GameObject* f = Posed(fighter, "Idle", {});
    SoftwareCanvas c(192, 108);
    PaintFrame(engine, c);
    shots.push_back(c);
    engine.Destroy(f);
    engine.Tick();
  }
  for (std::size_t i = 0; i < shots.size(); ++i)
    for (std::size_t j = i + 1; j < shots.size(); ++j) {
      int differ = 0;
      for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 192; ++x) differ += !(shots[i].At(x, y) == shots[j].At(x, y));
      EXPECT_GT(differ, 400) << kRoster[i].name << " looks like " << kRoster[j].name;
    }
}

TEST_F(FigureLooks, SheetsOfEveryStateForAPersonToLookAt) {
  // Without STRIKELINE_PICTURES the sheets go to the build folder's pictures/, so every run
  // draws them (a drawing fault fails here) and a person finds the newest ones there.
  const char* env = std::getenv("STRIKELINE_PICTURES");
  const std::string folder = env ? env : "pictures";
  std::filesystem::create_directories(folder);
  const char* dir = folder.c_str();
  GameObject* cam = engine.CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera2D>();
  camera->orthographicSize = 4.5f;
  camera->backgroundColor = {0.55f, 0.6f, 0.65f};
  cam->transform.SetPosition({6, 3.2f, 0});
  for (const std::string& fighter : Fighters()) {
    std::vector<GameObject*> made;
    int k = 0;
    for (const char* state : kStates) {
      made.push_back(Posed(fighter, state, {(k % 5) * 3.0f, 6.0f - (k / 5) * 3.0f, 0}));
      ++k;
    }
    SoftwareCanvas c(1600, 900);
    PaintFrame(engine, c);
    k = 0;
    for (const char* state : kStates) {
      const Vec2 at =
          camera->WorldToScreen({(k % 5) * 3.0f, 6.0f - (k / 5) * 3.0f - 1.1f, 0}, 1600, 900);
      c.DrawText(state, {at.x - 100, at.y - 30, 200, 24}, 18, {1, 1, 1, 1}, TextAlign::Center);
      ++k;
    }
    std::string error;
    EXPECT_TRUE(WritePng(c, std::string(dir) + "/figure_" + fighter + ".png", error)) << error;
    for (GameObject* f : made) engine.Destroy(f);
    // A skill pose may have thrown a piece (a sword, a fist): it belongs to this sheet only.
    for (auto& root : engine.activeScene().roots())
      if (root.get() != cam) engine.Destroy(root.get());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl
