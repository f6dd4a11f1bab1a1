/*
 * Loads the game's data in order of dependence: physics settings, then templates as one batch,
 * then menu pictures, settings and scenes. A fault in physics or templates ends the load, since
 * later steps build on them, while settings and scene faults are gathered so one run reports them
 * together. CheckBattleScene builds the battle in a scratch scene and tests what a match relies
 * on; both LoadGameData and the folder checker registered here use it. Success means that the call
 * added no errors, so the caller's list may already hold some.
 */
#include "match/game_data.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ai/find_target.h"
#include "fighter/fighter_check.h"
#include "fighter/player_controller.h"
#include "match/background_script.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/menu_pictures.h"
#include "match/player_spawner.h"
#include "platform/data/asset_check.h"
#include "platform/data/numbers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/data/tree_builder.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "progress/game_settings.h"
#include "progress/roster.h"
#include "skills/skill_check.h"

namespace sl {

namespace {

// Template folders under assets/, loaded as one batch so they may refer to one another.
const char* const kTemplateFolders[] = {"fighters", "stages", "skills", "effects", "ui"};

// A missing file is an error only when required is set; an optional scene is skipped and stays
// unregistered.
struct SceneFile {
  int buildIndex;
  const char* file;
  bool required;
};
const SceneFile kScenes[] = {{kMenuSceneIndex, "scenes/menu.xml", false},
                             {kBattleSceneIndex, "scenes/battle.xml", true},
                             {kTutorialSceneIndex, "scenes/tutorial.xml", false}};

// The line of the first component of class cls in the specs, for messages.
int LineOfComponent(const std::vector<ObjectSpec>& specs, const ClassInfo& cls) {
  for (const ObjectSpec& o : specs) {
    for (const ComponentSpec& c : o.components)
      if (c.cls == &cls) return c.line;
    if (int line = LineOfComponent(o.children, cls)) return line;
  }
  return 0;
}

// The roster's file of a fighter: assets/fighters/<lower-case name>.xml.
std::string FighterFileName(int index) {
  // The index is used unchecked, so callers must test InRoster first.
  std::string name(kRoster[static_cast<std::size_t>(index)].name);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".xml";
}

}  // namespace

// Returns true when it added nothing to errors. A null shape is not filled, null fighters means
// that every roster template was really built, and an empty lookup searches the engine's loaded
// templates. The shape may be partly filled even when the check fails.
bool CheckBattleScene(Engine& engine, const SceneData& data, std::vector<std::string>& errors,
                      BattleShape* shape, const std::vector<int>* fighters,
                      const TemplateLookup& lookup, bool checkTexts) {
  const std::size_t before = errors.size();
  Scene scratch("checking " + data.name, -1, Scene::Kind::Templates);
  const TemplateLookup loaded = [&engine](const std::string& n) {
    return FindTemplateIn(engine.templates(), n);
  };
  {
    TreeBuilder builder(engine, *data.src, errors, lookup ? lookup : loaded, true);
    for (const ObjectSpec& r : data.roots) builder.BuildRoot(r, scratch, false);
    // References are resolved after all roots are built, so an object may refer to one that stands
    // later in the file.
    builder.ResolveRefs();
  }
  // A scene that failed to build would only produce misleading follow-on faults below, such as a
  // missing spawner.
  if (errors.size() != before) return false;

  auto fault = [&](const ClassInfo& cls, const std::string& what) {
    int line = LineOfComponent(data.roots, cls);
    errors.push_back(data.src->At(line > 0 ? line : 1) + ": " + cls.name + ": " + what);
  };
  const auto spawners = scratch.FindObjectsOfType<PlayerSpawner>();
  if (spawners.size() != 1) {
    errors.push_back(data.src->At(1) + ": the battle needs exactly one PlayerSpawner (found " +
                     std::to_string(spawners.size()) + ")");
  } else {
    const PlayerSpawner& s = *spawners.front();
    const ClassInfo& cls = PlayerSpawner::StaticClass();
    if (shape) shape->rosterSize = s.rosterSize();
    int points = 0;
    for (const auto& p : s.spawnPoint) points += p ? 1 : 0;
    // Both tests are needed: a list with enough set points plus one unset entry passes the first,
    // but its size differs from the count, and an unset entry would shift the meaning of those
    // after it.
    if (points < PlayerSpawner::kSpawnPoints ||
        s.spawnPoint.size() != static_cast<std::size_t>(points))
      fault(cls, "spawnPoint needs " + std::to_string(PlayerSpawner::kSpawnPoints) +
                     " set points (player's lead, opponents' lead, player's second, opponents' "
                     "second); it has " +
                     std::to_string(points));
    if (!s.centerPoint) fault(cls, "centerPoint is not set");
    if (s.players.empty()) fault(cls, "the roster (players) is empty");
    // Character indexes are the game's: the menus, prices and opponent-only rules count on
    // each entry standing where the roster puts it.
    if (!s.players.empty() && s.rosterSize() != kRosterFighterCount)
      fault(cls, "the roster (players) has " + std::to_string(s.rosterSize()) +
                     " fighters; the game has " + std::to_string(kRosterFighterCount));
    auto built = [fighters](std::size_t i) {
      return !fighters ||
             std::find(fighters->begin(), fighters->end(), static_cast<int>(i)) != fighters->end();
    };
    for (std::size_t i = 0; i < s.players.size(); ++i) {
      const GameObject* t = s.players[i].get();
      if (!t || (built(i) && !t->GetComponent<PlayerController>()))
        fault(cls, "roster entry " + std::to_string(i) + " is not a fighter template");
      else if (i < kRoster.size() && t->name != kRoster[i].name)
        fault(cls, "roster entry " + std::to_string(i) + " is " + t->name + "; character " +
                       std::to_string(i) + " is " + std::string(kRoster[i].name));
    }
    const CharacterHolder* holder = s.gameObject()->GetComponent<CharacterHolder>();
    if (!holder) {
      fault(cls, "needs a CharacterHolder on the same object");
    } else if (holder->playerSlots < CharacterHolder::kMinSlots ||
               holder->enemySlots < CharacterHolder::kMinSlots) {
      fault(CharacterHolder::StaticClass(),
            "team matches need " + std::to_string(CharacterHolder::kMinSlots) +
                " slots per side; playerSlots is " + std::to_string(holder->playerSlots) +
                ", enemySlots " + std::to_string(holder->enemySlots));
    }
  }
  if (scratch.FindObjectsOfType<GameController>().size() != 1)
    errors.push_back(data.src->At(1) + ": the battle needs exactly one GameController");
  const auto stages = scratch.FindObjectsOfType<BackgroundScript>();
  if (stages.size() != 1) {
    errors.push_back(data.src->At(1) + ": the battle needs exactly one BackgroundScript");
  } else {
    const BackgroundScript& bg = *stages.front();
    if (shape) shape->stageCount = static_cast<int>(bg.backgrounds.size());
    if (bg.backgrounds.empty()) fault(BackgroundScript::StaticClass(), "no backgrounds");
    // Finds the widest stage, counting deltaX on both sides: a picture 30 wide with deltaX 1
    // counts as 32, so every fighter's findTargetLength must be at least 32.
    float widest = 0;
    std::string widestName;
    for (std::size_t i = 0; i < bg.backgrounds.size(); ++i) {
      const GameObject* t = bg.backgrounds[i].get();
      const Renderer* picture = t ? t->GetComponent<Renderer>() : nullptr;
      if (!picture) {
        fault(BackgroundScript::StaticClass(),
              "background " + std::to_string(i) + " is not a stage template (no picture)");
      } else if (const float w = picture->bounds().w + 2 * bg.deltaX; w > widest) {
        widest = w;
        widestName = t->name;
      }
    }
    // An opponent may stand anywhere on the stage: a fighter that cannot see that far
    // never finds it, and both sides charge for good.
    if (spawners.size() == 1)
      for (const Ref<GameObject>& entry : spawners.front()->players) {
        const FindTarget* finder = entry ? entry->GetComponent<FindTarget>() : nullptr;
        if (finder && finder->findTargetLength < widest)
          fault(PlayerSpawner::StaticClass(),
                "fighter " + entry->name + ": FindTarget findTargetLength " +
                    FormatFloat(finder->findTargetLength) + " does not reach across stage " +
                    widestName + " (" + FormatFloat(widest) + " m wide)");
      }
  }
  // On the same build: the battle is built once for all of its checks.
  if (checkTexts && errors.size() == before) CheckSceneTexts(data, scratch, errors);
  return errors.size() == before;
}

namespace {

// --check-assets runs the battle's own checks on the battle scene, as the game does before
// it plays it; a scene that does not even build is reported by the scene checker already.
const bool registered = [] {
  // Runs while this file's globals are initialised, so the checker is in place without anyone
  // calling a setup function.
  RegisterFolderChecker(
      "scenes",
      [](AssetCheckContext& ctx, const std::vector<AssetFile>& files,
         std::vector<std::string>& problems) {
        // kScenes lists the battle scene, so the search cannot fail and the result is used without
        // a test.
        const auto* scene = std::find_if(std::begin(kScenes), std::end(kScenes),
                                         [](auto& s) { return s.buildIndex == kBattleSceneIndex; });
        const std::filesystem::path battle =
            (std::filesystem::path(ctx.dir) / scene->file).lexically_normal();
        for (const AssetFile& f : files) {
          if (std::filesystem::path(f.path).lexically_normal() != battle) continue;
          // Faults go to a list of their own first, so they can be dropped when the file has been
          // reported already.
          std::vector<std::string> found;
          auto data = ParseSceneText(f.src->text, f.path, found);
          if (!data) continue;
          auto lookup = [&ctx](const std::string& n) { return ctx.FindTemplate(n); };
          CheckBattleScene(ctx.engine, *data, found, nullptr, nullptr, lookup);
          const bool told = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
            // The colon keeps a path from matching a longer one that merely starts with it.
            return p.rfind(f.path + ":", 0) == 0;
          });
          if (!told) problems.insert(problems.end(), found.begin(), found.end());
        }
      },
      20);
  return true;
}();

}  // namespace

bool LoadGameData(Engine& engine, std::vector<std::string>& errors) {
  return LoadGameData(engine, Resources::Root(), errors);
}

const std::vector<RequiredFile>& GameRequiredFiles() {
  // Built once, on the first call, from the two fixed files and the required scenes, so a scene
  // newly marked required is listed without a change here.
  static const std::vector<RequiredFile> files = [] {
    std::vector<RequiredFile> out = {{"physics.xml", "the layers and gravity"},
                                     {"settings.xml", "the game's settings"}};
    for (const SceneFile& s : kScenes)
      if (s.required) out.push_back({s.file, "the scene the game plays"});
    return out;
  }();
  return files;
}

bool LoadGameData(Engine& engine, const std::string& assetsDir, std::vector<std::string>& errors,
                  BattleShape* shape, GameDataScope scope) {
  namespace fs = std::filesystem;
  const std::size_t before = errors.size();
  PhysicsSettings settings;
  std::string error;
  if (!LoadPhysicsSettingsFile(assetsDir + "/physics.xml", settings, error)) {
    errors.push_back(error);
    return false;
  }
  SetPhysicsSettings(settings);

  TemplateBatch batch(engine);
  std::error_code ec;
  const std::string fightersDir = assetsDir + "/fighters";
  // The match's own fighters' files, when each is where the roster puts it; otherwise the
  // whole folder is read.
  std::vector<int> picked = scope.fighters;
  // Sorting and removing repeats turns 3, 1, 3 into 1, 3, so a mirror match does not add one
  // fighter's file twice.
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  std::vector<std::string> fighterFiles, fighterNames;
  bool someFighters = !picked.empty();
  for (int i : picked) {
    const std::string path = InRoster(i) ? fightersDir + "/" + FighterFileName(i) : "";
    // One index outside the roster or one missing file gives up the shortcut for all: the names
    // gathered so far are ignored and the whole folder is loaded.
    if (path.empty() || !fs::is_regular_file(path, ec)) {
      someFighters = false;
      break;
    }
    fighterFiles.push_back(path);
    fighterNames.emplace_back(kRoster[static_cast<std::size_t>(i)].name);
  }
  for (const char* folder : kTemplateFolders) {
    const std::string dir = assetsDir + "/" + folder;
    if (!fs::is_directory(dir, ec)) continue;
    if (someFighters && dir == fightersDir) {
      batch.AddFolderFiles(dir, fighterFiles);
      // The other fighter files are not built, but a name they define twice is still refused.
      std::vector<std::string> names = fighterNames;
      // Paths are compared in normal form, because the same file may be spelled differently by the
      // folder listing.
      std::vector<fs::path> built;
      for (const std::string& f : fighterFiles) built.push_back(fs::path(f).lexically_normal());
      for (const std::string& path : ListXmlFiles(dir))
        if (std::find(built.begin(), built.end(), fs::path(path).lexically_normal()) ==
            built.end()) {
          std::vector<std::string> more = batch.AddStandInsOf(path);
          names.insert(names.end(), more.begin(), more.end());
        }
      for (const RosterEntry& e : kRoster)
        if (std::find(names.begin(), names.end(), e.name) == names.end())
          batch.AddStandIn(std::string(e.name));
    } else if (someFighters && std::string_view(folder) == "skills") {
      // Skills are built only when something refers to them, which spares a partial load those of
      // absent fighters.
      batch.AddFolder(dir, TemplateBatch::Build::WhenReferred);
    } else {
      batch.AddFolder(dir);
    }
  }
  // The batch is checked as a whole before Load, so a faulty template stops the load before
  // anything is built from it.
  if (!batch.Check(errors)) return false;
  if (fs::is_directory(fightersDir, ec))
    CheckFighterFolder(batch, fightersDir, errors, someFighters ? &fighterNames : nullptr);
  if (fs::is_directory(assetsDir + "/skills", ec))
    CheckSkillFolder(batch, assetsDir + "/skills", errors);
  // The comparison also catches faults from the fighter and skill folder checks, which report only
  // through errors.
  if (errors.size() != before || !batch.Load(errors)) return false;
  // The menus' portraits and stage previews are drawn from these templates.
  RegisterMenuPictures(engine.templates());
  // Kept apart because these messages count as errors only when LoadFile returns false.
  std::vector<std::string> settingsFaults;
  if (!GameSettings::LoadFile(assetsDir + "/settings.xml", settingsFaults))
    errors.insert(errors.end(), settingsFaults.begin(), settingsFaults.end());

  for (const SceneFile& s : kScenes) {
    // Without menuScenes only the battle is loaded; the menu and tutorial are not even looked for.
    if (!scope.menuScenes && s.buildIndex != kBattleSceneIndex) continue;
    const std::string path = assetsDir + "/" + s.file;
    if (!fs::exists(path, ec)) {
      if (s.required) errors.push_back(path + ": cannot be read (the scene is missing)");
      continue;
    }
    const bool checkTexts = scope.measureTexts;
    if (s.buildIndex == kBattleSceneIndex) {
      // The battle is parsed once, and the checked data itself is registered, so what is played is
      // exactly what passed. A failed check leaves it unregistered, and the loop goes on to report
      // other scenes.
      auto data = ParseSceneFile(path, errors);
      if (!data || !CheckBattleScene(engine, *data, errors, shape,
                                     someFighters ? &scope.fighters : nullptr, {}, checkTexts))
        continue;
      RegisterCheckedScene(engine, s.buildIndex, std::move(data));
      continue;
    }
    RegisterSceneFromFile(engine, s.buildIndex, path, errors, checkTexts);
  }
  return errors.size() == before;
}

}  // namespace sl
