// Start-up loading of the game's data into an engine: the physics settings, every template
// folder (fighters, stages), the pictures the menus draw from them, the game's settings file
// and the scenes by build index. Also the checks the battle scene must pass beyond the
// loader's own: enough spawn points and holder slots for every mode.
#pragma once
#include <string>
#include <vector>

#include "platform/data/asset_check.h"
#include "platform/data/tree_builder.h"

namespace sl {

class Engine;
struct SceneData;

inline constexpr int kMenuSceneIndex = 0;
inline constexpr int kBattleSceneIndex = 1;
inline constexpr int kTutorialSceneIndex = 2;  // the guided lessons

// The size of the battle scene: its roster and its stages.
struct BattleShape {
  int rosterSize = 0;
  int stageCount = 0;
};

// Reads everything from the assets folder (default: the resources root). Returns false with
// one "file:line: fault" per problem; a missing menu or tutorial scene is not a fault (the
// battle can be played alone), a missing battle scene is. shape, when given, gets the
// battle's size.
bool LoadGameData(Engine& engine, std::vector<std::string>& errors);
// How much a run needs. A run that draws nothing (a headless match without a picture, the
// balance report) leaves measuring texts against their boxes to the runs that draw and to
// --check-assets; a run that plays only the battle leaves out the menu and the tutorial.
// A match of known fighters reads only their files and builds only the skills they cast;
// the other roster entries stand as empty objects (every fighter is checked by the runs that
// build them all: the window, --check-assets, the tests).
struct GameDataScope {
  bool measureTexts = true;
  bool menuScenes = true;
  std::vector<int> fighters;  // roster indexes the run plays; empty: every fighter
};
bool LoadGameData(Engine& engine, const std::string& assetsDir, std::vector<std::string>& errors,
                  BattleShape* shape = nullptr, GameDataScope scope = {});
// The files LoadGameData refuses to start without, for the asset check.
const std::vector<RequiredFile>& GameRequiredFiles();

// The battle's set-up as every mode needs it: one PlayerSpawner with its CharacterHolder, at
// least four spawn points, a centre point, a roster of fighter templates, at least two holder
// slots per side, a GameController and a BackgroundScript with at least one stage.
// Roster entries outside fighters (when given) are stand-ins and are not checked as fighters.
// Templates are looked up with lookup, by default among the engine's loaded templates. The
// game runs it before a battle is registered, and --check-assets on scenes/battle.xml.
// checkTexts: also CheckScene's check that every text fits its box, on the same build.
bool CheckBattleScene(Engine& engine, const SceneData& data, std::vector<std::string>& errors,
                      BattleShape* shape = nullptr, const std::vector<int>* fighters = nullptr,
                      const TemplateLookup& lookup = {}, bool checkTexts = false);

}  // namespace sl
