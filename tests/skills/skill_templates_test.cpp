// The skill object templates as data: every one loads and passes its checks, every explosion
// type a skill uses has its own effect, a broken copy fails naming its file and line, each
// template draws something in every state, and STRIKELINE_PICTURES=dir saves a sheet of
// every template in each of its states for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "match/game_data.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/data/asset_check.h"
#include "platform/data/source_file.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/effect_helper.h"
#include "skills/skill_check.h"
#include "skills/skill_object.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// Explosion types the code asks for by number: the guarding opponent's direct blow and the
// plain hit of the rushing skills.
const int kTypesInCode[] = {2, kHitExplosionType};

// Every line gets a newline after it, so an empty list gives an empty string. Tests can therefore
// compare the result with "" and have the faults printed when it differs.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The template names the skill files define, in file order.
std::vector<std::string> SkillTemplateNames() {
  std::vector<std::string> names;
  for (const std::string& path : ListXmlFiles(SkillsDir())) {
    // Read errors are dropped here, because SetUp calls this after asserting that LoadGameData
    // took the same game data without a fault.
    std::vector<std::string> errors;
    auto src = ReadSource(path, errors);
    if (!src) continue;
    pugi::xml_node root = src->doc.document_element();
    // A skill file may be a single template at its root or hold several below another root, so
    // both places are looked at.
    if (std::string_view(root.name()) == "template")
      names.push_back(root.attribute("name").value());
    for (pugi::xml_node t : root.children("template")) names.push_back(t.attribute("name").value());
  }
  return names;
}

// Loads the real game data into an engine of its own. The test framework builds a new fixture for
// every test, so objects made in one test cannot reach the next.
class SkillTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo switch is shared by the whole program. TearDown turns it back on, and the framework
    // calls TearDown even when an assertion in SetUp fails.
    Log::SetEcho(false);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameData(engine, errors)) << Joined(errors);
    names = SkillTemplateNames();
    const GameObject* fx = engine.FindTemplate(kEffectsTemplate);
    // The pointer leads into the template found through the engine, so it is not owned here and
    // must not outlive the engine. Without the template it is null, and the assertion below keeps
    // the test body from running.
    effects = fx ? fx->GetComponent<EffectHelper>() : nullptr;
    ASSERT_TRUE(effects);
  }
  void TearDown() override { Log::SetEcho(true); }

  Engine engine;
  std::vector<std::string> names;
  const EffectHelper* effects = nullptr;
};

TEST_F(SkillTemplates, EverySkillTemplateLoadsAndPassesItsChecks) {
  // Guards the loop below, which would pass without checking anything if the list of names came
  // back empty.
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const GameObject* t = engine.FindTemplate(name);
    ASSERT_TRUE(t);
    // Comparing the joined faults with "" instead of testing for an empty list makes a failure
    // print the faults themselves.
    EXPECT_EQ(Joined(CheckSkillTemplate(*t, effects)), "");
  }
}

TEST_F(SkillTemplates, EveryExplosionTypeASkillUsesHasItsOwnEffect) {
  // Starts from the types requested in code, since reading the templates alone would not bring
  // them in. The set keeps a type used by several skills once.
  std::set<int> used(std::begin(kTypesInCode), std::end(kTypesInCode));
  for (const std::string& name : names)
    for (int type : ExplosionTypesUsed(*engine.FindTemplate(name))) used.insert(type);
  std::set<std::string> looks;
  for (int type : used) {
    SCOPED_TRACE("type " + std::to_string(type));
    // This has to stop the test before the next line uses the type as an index into objects.
    ASSERT_TRUE(effects->HasExplosion(type));
    looks.insert(effects->objects[static_cast<std::size_t>(type)]->name);
  }
  // Looks holds effect names without repeats. If types 2 and 5 had effects of the same name, five
  // used types would give four looks and the sizes would differ.
  EXPECT_EQ(looks.size(), used.size()) << "two types share a look";
  // Goes on to the types no skill uses. Names already in the set change nothing, so the final size
  // equals the number of objects only when no two share a name.
  for (int type = 0; type < static_cast<int>(effects->objects.size()); ++type)
    looks.insert(effects->objects[static_cast<std::size_t>(type)]->name);
  EXPECT_EQ(looks.size(), effects->objects.size()) << "every type its own look";

  // The check must fail when a used type has none: the same templates against fewer types.
  GameObject* fewer = engine.Instantiate(*engine.FindTemplate(kEffectsTemplate), {}, {});
  auto* cut = fewer->GetComponent<EffectHelper>();
  // Leaves types 0 to 2, so the type 5 that TagBolt uses has no effect any more. The cut is made
  // on an instance, which leaves the template's own list whole.
  cut->objects.resize(3);
  const std::string faults = Joined(CheckSkillTemplate(*engine.FindTemplate("TagBolt"), cut));
  EXPECT_NE(faults.find("typeExplosion 5 has no explosion effect"), std::string::npos) << faults;
}

TEST_F(SkillTemplates, SkillPiecesMeetFightersAndSkillsAndPassThroughScenery) {
  const PhysicsSettings& layers = CurrentPhysicsSettings();
  const int skill = NameToLayer("Skill");
  // The first entry spells out std::pair because the list takes its element type from it; the bare
  // braces after it cannot supply one.
  for (auto [other, meets] : {std::pair{"Player", true},
                              {"Enemy", true},
                              {"PlayerUsingSkill", true},
                              {"Skill", true},
                              {"Ground", false},
                              {"Default", false},
                              {"Teleport", true},
                              {"Effect", false}}) {
    SCOPED_TRACE(other);
    // A misspelt layer name has to stop the test here, before its number is used to ask about
    // touching.
    ASSERT_GE(NameToLayer(other), 0);
    EXPECT_EQ(layers.CanTouch(skill, NameToLayer(other)), meets);
  }
}

TEST(SkillFileFaults, ABrokenCopyFailsNamingItsFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    const char* fault;
  };
  // Each row breaks one thing in one file. The from text is matched literally, spacing and
  // attribute order included, so an edit to a skill file may need the same edit in its row.
  const Case cases[] = {
      {"no explosion clip", "energy_ball.xml", "state=\"Explosion\"", "state=\"Boom\"",
       "no clip for state \"Explosion\" (hasExplosionState plays it)"},
      {"an event naming a missing operation", "energy_ball.xml", "op=\"Remove\"", "op=\"Removed\"",
       "operation Removed with argument none is on no component"},
      {"a bomblet made for no time scale", "bomblet.xml", "timescale=\"1\"", "timescale=\"0\"",
       "timescale is 0; it must be above 0"},
      {"a bomblet that cannot hover", "bomblet.xml", "state=\"Idle\"", "state=\"Rest\"",
       "no clip for state \"Idle\""},
      {"a homing orb aiming inside its target", "homing_orb.xml", "deltaX=\"0.4\"", "deltaX=\"-1\"",
       "deltaX is -1; it must be 0 or more"},
      {"a beam segment that never waits", "beam_ray.xml", "delayCastAtkTime=\"0.25\"",
       "delayCastAtkTime=\"0\"", "SkillObjectTesval: delayCastAtkTime is 0"},
      {"an explosion type without an effect", "tag_bolt.xml", "typeExplosion=\"5\"",
       "typeExplosion=\"9\"", "typeExplosion 9 has no explosion effect"},
      {"a ray without an origin", "shock_palm.xml",
       "<field name=\"rayOrighinal\" ref=\"RayPoint\"/>", "",
       "the clips cast a ray, but rayOrighinal names no object"},
      {"a solid box", "slash_arc.xml", "size=\"0.35 0.9\" isTrigger=\"true\"", "size=\"0.35 0.9\"",
       "not a trigger"},
      {"off the skill layer", "ice_shard.xml", "layer=\"Skill\"", "layer=\"Player\"",
       "skill objects belong on \"Skill\""},
      {"unreadable glow", "stun_field.xml", "glowColor=\"#f0ff604c\"", "glowColor=\"yellow\"",
       "glowColor \"yellow\" is not"},
      {"a beam whose middle has no width to stretch", "tesval_beam.xml",
       "<object name=\"Mid\" tag=\"Skill\" layer=\"Skill\" position=\"0.5 0\">",
       "<object name=\"Mid\" tag=\"Skill\" layer=\"Skill\" position=\"0.5 0\" scale=\"0 1\">",
       "tesvalMid \"Mid\" is 0 wide"},
      {"an end state that is not there", "homing_orb.xml", "explosionName=\"Burst\"",
       "explosionName=\"Bang\"", "no clip for state \"Bang\" (explosionName plays it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row gets a fresh folder with a full copy of the resources, so the damage of one row
    // cannot show up in the next and the real files stay untouched.
    test::TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    const std::string broken = dir / ("skills/" + std::string(c.file));
    std::string text = test::ReadFile(broken);
    const std::size_t at = text.find(c.from);
    // Without a match nothing would be replaced, and the row would be run on an unbroken copy.
    ASSERT_NE(at, std::string::npos) << c.from;
    // Only the first match in the file is replaced, so from has to be long enough to find the
    // intended place first.
    text.replace(at, std::string(c.from).size(), c.to);
    test::WriteFile(broken, text);
    // Shared by both routes below: the output must hold the full path of the damaged file with a
    // colon behind it, and the fault text of the row.
    auto reports = [&](const std::string& all) {
      EXPECT_NE(all.find(broken + ":"), std::string::npos) << all;
      EXPECT_NE(all.find(c.fault), std::string::npos) << all;
    };
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out), 2);
    reports(out.str());
    Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors));  // the game's start-up
    reports(Joined(errors));
  }
}

// Looks: each template copied, held still and posed in a state past its middle.
class SkillLooks : public SkillTemplates {
 protected:
  // Every state of every animator in the copy's tree, in clip order.
  static std::vector<std::string> States(const GameObject& t) {
    std::vector<std::string> out;
    // Walks the object tree with a list of its own instead of recursion. A state name shared by
    // several animators is listed once, so it is posed once.
    std::vector<const GameObject*> todo{&t};
    while (!todo.empty()) {
      const GameObject* o = todo.back();
      todo.pop_back();
      if (const auto* a = o->GetComponent<Animator>(); a && a->controller())
        for (const auto& clip : a->controller()->clips)
          if (std::find(out.begin(), out.end(), clip.state) == out.end()) out.push_back(clip.state);
      for (const auto& c : o->children()) todo.push_back(c.get());
    }
    // A template without clips still gets one entry, so the callers pose and draw it too. Hold
    // finds no such state on an animator and leaves the object as it was made.
    if (out.empty()) out.push_back("(still)");
    return out;
  }
  static void Hold(GameObject& o, const std::string& state) {
    // Everything but animators and renderers is switched off, so no other component of the copy
    // moves it, hits with it or removes it while it is being drawn.
    for (const auto& c : o.components())
      if (!dynamic_cast<Animator*>(c.get()) && !dynamic_cast<Renderer*>(c.get()))
        c->SetEnabled(false);
    // States are gathered over the whole tree, so a given animator may lack this one; it is then
    // left as it is.
    if (auto* a = o.GetComponent<Animator>(); a && a->HasState(state)) {
      a->Play(state);
      a->Advance(0);
      // Moves the clip to 45 percent of its length: a clip of 0.4 s is shown as it looks at 0.18
      // s.
      a->Advance(a->controller()->Find(state)->duration * 0.45f);
    }
    for (const auto& c : o.children()) Hold(*c, state);
  }
  GameObject* Posed(const std::string& name, const std::string& state, Vec3 at) {
    GameObject* o = engine.Instantiate(*engine.FindTemplate(name), at, {0, 0, 0});
    Hold(*o, state);
    return o;
  }
  Camera2D* MakeCamera(float size, Vec3 at) {
    GameObject* cam = engine.CreateObject("Camera");
    auto* camera = cam->AddComponent<Camera2D>();
    camera->orthographicSize = size;
    camera->backgroundColor = {0.16f, 0.18f, 0.24f};
    cam->transform.SetPosition(at);
    return camera;
  }
};

TEST_F(SkillLooks, EveryTemplateDrawsSomethingInEachOfItsStates) {
  MakeCamera(1.5f, {0.8f, 0, -10});
  SoftwareCanvas empty(192, 108);
  // Painted with the camera in place but no template yet, so whatever differs from this picture
  // later was drawn by the template.
  PaintFrame(engine, empty);
  for (const std::string& name : names)
    for (const std::string& state : States(*engine.FindTemplate(name))) {
      SCOPED_TRACE(name + " " + state);
      GameObject* o = Posed(name, state, {0, 0, 0});
      SoftwareCanvas c(192, 108);
      PaintFrame(engine, c);
      // Counts pixels that differ from the empty picture. The canvas has 192 x 108 = 20736 pixels,
      // so the 60 asked for below are about 0.3 percent of it.
      int differ = 0;
      for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 192; ++x) differ += !(c.At(x, y) == empty.At(x, y));
      EXPECT_GT(differ, 60) << "too small to read on a phone";
      engine.Destroy(o);
      // Lets the engine finish the removal before the next pose is painted; a leftover copy would
      // add its pixels to the next count and hide a template that draws nothing.
      engine.Tick();
    }
}

TEST_F(SkillLooks, SheetOfEveryTemplateInEachStateForAPersonToLookAt) {
  // Without STRIKELINE_PICTURES the sheets go to the build folder's pictures/, so every run
  // draws them (a drawing fault fails here) and a person finds the newest ones there.
  const char* env = std::getenv("STRIKELINE_PICTURES");
  const std::string folder = env ? env : "pictures";
  std::filesystem::create_directories(folder);
  const char* dir = folder.c_str();
  constexpr float kCell = 3.9f, kRow = 2.7f;
  // As many columns as keep the grid near the picture's shape, so cells stay large enough
  // for their labels however many templates there are.
  int count = 0;
  for (const std::string& name : names)
    count += static_cast<int>(States(*engine.FindTemplate(name)).size());
  // A grid of c columns and count / c rows has the picture's shape when c is the square root of
  // aspect * kRow / kCell * count. With an aspect of 16:9 and 60 states that is 8.6, rounded up to
  // 9; small sets still get 6.
  const int kColumns =
      std::max(6, static_cast<int>(std::ceil(std::sqrt(Camera2D::kAspect * kRow / kCell * count))));
  std::vector<std::pair<std::string, Vec3>> labels;
  int k = 0;
  for (const std::string& name : names)
    for (const std::string& state : States(*engine.FindTemplate(name))) {
      // Fills the grid row by row, downwards. With 6 columns, k = 8 is column 2 of row 1, at x 7.8
      // and y -2.7.
      const Vec3 at{(k % kColumns) * kCell, -(k / kColumns) * kRow, 0};
      GameObject* o = Posed(name, state, at);
      // Centred on its cell, however long (a beam starts at its root).
      float lo = INFINITY, hi = -INFINITY;
      std::vector<const GameObject*> todo{o};
      while (!todo.empty()) {
        const GameObject* g = todo.back();
        todo.pop_back();
        for (const Renderer* r : g->GetComponents<Renderer>())
          lo = std::min(lo, r->bounds().x), hi = std::max(hi, r->bounds().x + r->bounds().w);
        for (const auto& c : g->children()) todo.push_back(c.get());
      }
      // Moves the middle of the drawn width onto the cell: bounds from 3.9 to 5.9 in the cell at
      // 3.9 shift by -1. With no renderer lo stays above hi, and the infinities must not reach the
      // position.
      if (lo < hi) o->transform.Translate({at.x - (lo + hi) / 2, 0, 0});
      labels.push_back({name + "\n" + state, at});
      ++k;
    }
  // Rounds up so that a partly filled last row counts: 13 cells in 6 columns take 3 rows.
  const int rows = (k + kColumns - 1) / kColumns;
  const float height = rows * kRow;
  // The size is half the height of the view. The wider of the two needs wins, the grid's width
  // being turned into a height through the aspect, and 0.6 is added as a margin.
  const float size = std::max(height / 2, kColumns * kCell / 2 / Camera2D::kAspect) + 0.6f;
  Camera2D* camera = MakeCamera(size, {(kColumns - 1) * kCell / 2, -(rows - 1) * kRow / 2, -10});
  SoftwareCanvas c(3200, static_cast<int>(3200 / Camera2D::kAspect));
  PaintFrame(engine, c);
  // The template's name over its state, each on its own line within its cell.
  const float cellPixels = c.width() * kCell / (2 * size * Camera2D::kAspect);
  for (const auto& [text, at] : labels) {
    // One unit below the cell's centre is still inside the cell, whose lower edge is 1.35 units
    // down. Labels are drawn after PaintFrame, straight onto the finished picture.
    const Vec2 p = camera->WorldToScreen({at.x, at.y - 1.0f, 0}, c.width(), c.height());
    const std::size_t cut = text.find('\n');
    const Rect line{p.x - cellPixels / 2 + 4, p.y - 24, cellPixels - 8, 22};
    c.DrawText(text.substr(0, cut), line, 17, {1, 1, 1, 1}, TextAlign::Center);
    c.DrawText(text.substr(cut + 1), {line.x, line.y - 22, line.w, line.h}, 16,
               {0.75f, 0.8f, 0.9f, 1}, TextAlign::Center);
  }
  std::string error;
  EXPECT_TRUE(WritePng(c, std::string(dir) + "/skill_objects.png", error)) << error;
}

}  // namespace
}  // namespace sl
