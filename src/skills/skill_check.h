// Load-time checks of skill object templates (the files under assets/skills): every part a
// flag or an animation event needs is there, every state the code plays has a clip, every
// value a formula divides by or a wait counts on is in range, and every explosion type the
// piece uses has an effect. Faults read "file:line: skill <name>: what".
#pragma once
#include <string>
#include <vector>

namespace sl {

class GameObject;
class EffectHelper;
class TemplateBatch;

// One line per fault of a skill template, each naming the object and component it concerns;
// empty when it is sound. Explosion types are checked against effects (none: every type
// used is a fault).
std::vector<std::string> CheckSkillTemplate(const GameObject& tmpl, const EffectHelper* effects);

// Every explosion type a template's pieces may show.
std::vector<int> ExplosionTypesUsed(const GameObject& tmpl);

// After batch.Check: the faults of every skill file under dir, with file and line, against
// the explosion effects of the checked "Effects" template.
void CheckSkillFolder(const TemplateBatch& batch, const std::string& dir,
                      std::vector<std::string>& errors);

// A value as a fault message shows it ("0.25", "-1").
std::string ShownNumber(float v);

// The template holding the battle's effect helpers, and the folder of the skill files.
inline constexpr char kEffectsTemplate[] = "Effects";
std::string SkillsDir();

}  // namespace sl
