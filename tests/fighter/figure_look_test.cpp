// The fighters' looks: every state poses the figure in its own way, and no two fighters
// look alike. STRIKELINE_PICTURES=dir also saves one sheet per fighter with every state.
#include <gtest/gtest.h>

#include <algorithm>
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

  // A copy of the fighter held still in the state at that point of its clip (0 to 1).
  GameObject* PosedAt(const std::string& fighter, const std::string& state, Vec3 at, float moment) {
    GameObject* f = engine.Instantiate(*engine.FindTemplate(fighter), at, {0, 0, 0});
    f->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* anim = f->GetComponent<Animator>();
    anim->Play(state);
    const AnimationClip* clip = anim->controller()->Find(state);
    anim->Advance(0);
    anim->Advance(clip ? clip->duration * moment : 0);
    return f;
  }
  // Past the state's middle (a knock-out at its end), or the latest moment before it at which
  // the fighter still stands where it was put and is at least half seen: a teleport fades
  // and jumps away once under way.
  GameObject* Posed(const std::string& fighter, const std::string& state, Vec3 at) {
    for (float moment = state == "Die" ? 1.0f : 0.6f;; moment -= 0.1f) {
      std::vector<const GameObject*> before;
      for (const auto& root : engine.activeScene().roots()) before.push_back(root.get());
      GameObject* f = PosedAt(fighter, state, at, moment);
      if (moment < 0.05f || Seen(f, at)) return f;
      // Not this moment: the copy and whatever its clip threw go.
      for (const auto& root : engine.activeScene().roots())
        if (std::find(before.begin(), before.end(), root.get()) == before.end()) {
          root->SetActive(false);
          engine.Destroy(root.get());
        }
    }
  }
  static bool Seen(GameObject* f, Vec3 at) {
    if (Vec2::Distance(f->transform.position().xy(), at.xy()) > 0.3f) return false;
    const auto* fig = f->GetComponent<FighterFigure>();
    float alpha = 0;
    int parts = 0;
    for (const PlacedPart& p :
         PlaceFigure(*fig->figure(), f->GetComponent<Animator>()->CurrentPose())) {
      alpha += p.visible ? p.color.a : 0;
      ++parts;
    }
    return parts > 0 && alpha / static_cast<float>(parts) >= 0.5f;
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

// Each state in a cell of five by three, its name under it: every cell shows its fighter and
// every name lies inside the sheet.
TEST_F(FigureLooks, SheetsOfEveryStateForAPersonToLookAt) {
  // Without STRIKELINE_PICTURES the sheets go to the build folder's pictures/, so every run
  // draws them (a drawing fault fails here) and a person finds the newest ones there.
  const char* env = std::getenv("STRIKELINE_PICTURES");
  const std::string folder = env ? env : "pictures";
  std::filesystem::create_directories(folder);
  const char* dir = folder.c_str();
  constexpr int kW = 1600, kH = 900;
  const Vec3 background{0.55f, 0.6f, 0.65f};
  GameObject* cam = engine.CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera2D>();
  camera->orthographicSize = 5.7f;
  camera->backgroundColor = background;
  // Rows stand at 6, 3 and 0 with their names 1.1 below: room under the last name and over
  // the longest weapon held up.
  cam->transform.SetPosition({6, 3.7f, 0});
  auto cellAt = [](int k) { return Vec3{(k % 5) * 3.0f, 6.0f - (k / 5) * 3.0f, 0}; };
  for (const std::string& fighter : Fighters()) {
    SCOPED_TRACE(fighter);
    std::vector<GameObject*> made;
    int k = 0;
    for (const char* state : kStates) made.push_back(Posed(fighter, state, cellAt(k++)));
    SoftwareCanvas c(kW, kH);
    PaintFrame(engine, c);
    k = 0;
    for (const char* state : kStates) {
      const Vec3 at = cellAt(k++);
      // The figure's pixels in its cell: 2.6 wide, from 1 below its feet to 2.2 above.
      const Vec2 lo = camera->WorldToScreen({at.x - 1.3f, at.y - 1.0f, 0}, kW, kH);
      const Vec2 hi = camera->WorldToScreen({at.x + 1.3f, at.y + 2.2f, 0}, kW, kH);
      int drawn = 0;
      for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(kH, static_cast<int>(hi.y));
           ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(kW, static_cast<int>(hi.x));
             ++x) {
          const Rgba p = c.At(x, y);
          drawn += std::abs(p.r - background.x * 255) + std::abs(p.g - background.y * 255) +
                       std::abs(p.b - background.z * 255) >
                   60;
        }
      EXPECT_GT(drawn, 1500) << state << ": its cell is empty";
    }
    k = 0;
    for (const char* state : kStates) {
      const Vec3 at = cellAt(k++);
      const Vec2 under = camera->WorldToScreen({at.x, at.y - 1.1f, 0}, kW, kH);
      const Rect box{under.x - 100, under.y - 30, 200, 24};
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= kW && box.y + box.h <= kH)
          << state << ": its name runs off the sheet";
      c.DrawText(state, box, 18, {1, 1, 1, 1}, TextAlign::Center);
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
