// Opening the game: every data file loaded into the engine, the menus' pictures drawn from
// the fighters and stages, and the menu scene (build index 0) built, with the battle (1)
// registered for the selection panel to load.
#pragma once
#include <string>
#include <vector>

namespace sl {

class Engine;

// False, with one "file:line: fault" per problem, when the data is bad or the menu scene is
// missing; nothing is opened then.
bool StartGameAtMenu(Engine& engine, std::vector<std::string>& errors);
bool StartGameAtMenu(Engine& engine, const std::string& assetsDir,
                     std::vector<std::string>& errors);

}  // namespace sl
