/*
 * Loads the game data and then the settings, and opens the menu scene only if neither reports a
 * fault. Each problem is appended to errors, and a false return comes before the pictures are
 * registered or a scene is built.
 */
#include "menus/game_start.h"

#include "match/game_data.h"
#include "menus/game_settings.h"
#include "menus/menu_pictures.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace sl {

bool StartGameAtMenu(Engine& engine, std::vector<std::string>& errors) {
  return StartGameAtMenu(engine, Resources::Root(), errors);
}

bool StartGameAtMenu(Engine& engine, const std::string& assetsDir,
                     std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  if (!LoadGameData(engine, assetsDir, errors)) return false;
  if (!engine.HasScene(kMenuSceneIndex)) {
    errors.push_back(assetsDir + "/scenes/menu.xml: cannot be read (the menu scene is missing)");
    return false;
  }
  std::vector<std::string> settingsFaults;
  GameSettings::LoadFile(assetsDir + "/settings.xml", settingsFaults);
  errors.insert(errors.end(), settingsFaults.begin(), settingsFaults.end());
  // The caller's list may already hold entries, so only growth counts: 2 before and 3 now means
  // the settings added one fault.
  if (errors.size() != before) return false;
  RegisterMenuPictures(engine.templates());
  Application::ResetQuit();
  engine.LoadSceneNow(kMenuSceneIndex);
  return true;
}

}  // namespace sl
