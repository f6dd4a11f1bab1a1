// Load-time checks of fighter templates (tuning lists that the code indexes, the states it
// plays, animation events and posed parts), the roster of fighter templates by character
// index, and the start-up load of every fighter file.
#pragma once
#include <string>
#include <vector>

namespace sl {

class Engine;
class GameObject;
class TemplateBatch;

// Template names by character index (0..7).
const std::vector<std::string>& FighterNames();

// Every state the fighter code plays for a combo of maxTypeAtk attacks.
std::vector<std::string> FighterStates(int maxTypeAtk);

// One line per fault of a fighter template; empty when it is sound.
std::vector<std::string> CheckFighterTemplate(const GameObject& tmpl);

// After batch.Check (the batch holds the files of dir, maybe with others): the fighter faults
// of every file under dir, and the roster fighters none of them defines, one
// "file:line: what" each.
// required: the roster fighters that must be defined (a match that reads only its own
// fighters' files names those); every roster fighter by default.
void CheckFighterFolder(const TemplateBatch& batch, const std::string& dir,
                        std::vector<std::string>& errors,
                        const std::vector<std::string>* required = nullptr);

// The folder of the fighter files: "<assets>/fighters".
std::string FightersDir();

// Reads, checks and loads every fighter file under dir into the engine's templates; the
// templates they name (the dust effect) must be loaded already. All or nothing: on any fault
// nothing is loaded and errors gets one "file:line: what" per fault (a missing fighter of the
// roster names the folder). The game loads them with the other template folders instead
// (LoadGameData), through CheckFighterFolder.
bool LoadFighterTemplates(Engine& engine, std::vector<std::string>& errors,
                          const std::string& dir = FightersDir());

}  // namespace sl
