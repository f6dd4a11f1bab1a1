#include "fighter/fighter_check.h"

#include <algorithm>
#include <filesystem>

#include "ai/ai.h"
#include "fighter/fighter_figure.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/animation_check.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/data/asset_check.h"
#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/resources.h"
#include "platform/rigidbody2d.h"
#include "platform/xml_source.h"

namespace sl {

namespace {

// Skill states are played by slot number; the player's buttons ask for slots 1 to 3.
constexpr int kSkillSlots = 3;

std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

void CheckLists(const PlayerController& pc, const AI* ai, std::vector<std::string>& out) {
  if (pc.maxTypeAtk < 1)
    out.push_back("maxTypeAtk is " + std::to_string(pc.maxTypeAtk) + "; a combo needs 1 or more");
  std::size_t need = static_cast<std::size_t>(std::max(pc.maxTypeAtk, 3));
  if (pc.attackDamages.size() < need)
    out.push_back("attackDamages has " + Count(pc.attackDamages.size()) + "; it needs " +
                  std::to_string(need) +
                  " (one per combo attack, and index 2 for the jump attack)");
  std::size_t slots = pc.skillStatus.size();
  if (slots != kSkillSlots)
    out.push_back("skillStatus has " + Count(slots) + "; the fighter has " +
                  std::to_string(kSkillSlots) + " skill slots");
  for (std::size_t i = 0; i < slots; ++i) {
    const SkillStatus* slot = pc.skillStatus[i].get();
    if (!slot)
      out.push_back("skillStatus entry " + std::to_string(i + 1) + " names no SkillStatus");
    else if (slot->indexSkill != static_cast<int>(i) + 1)
      out.push_back("skillStatus entry " + std::to_string(i + 1) + " has indexSkill " +
                    std::to_string(slot->indexSkill) + "; slots go 1, 2, 3 in order");
  }
  auto perSlot = [&](const char* name, std::size_t n) {
    if (n != slots)
      out.push_back(std::string(name) + " has " + Count(n) + "; it needs one per skill slot (" +
                    std::to_string(slots) + ")");
  };
  perSlot("skillAttackDamages", pc.skillAttackDamages.size());
  if (ai) {
    perSlot("AI skillViewsLength", ai->skillViewsLength.size());
    perSlot("AI skillWaitPlayerIdle", ai->skillWaitPlayerIdle.size());
  }
  if (!(pc.maxTimeDefend > 0))
    out.push_back("maxTimeDefend must be above 0 (the defend bar divides by it)");
}

void CheckAnimation(const GameObject& t, const PlayerController& pc,
                    std::vector<std::string>& out) {
  const Animator* animator = t.GetComponent<Animator>();
  const AnimatorController* clips = animator ? animator->controller().get() : nullptr;
  if (!clips) {
    out.push_back("no Animator with clips");
    return;
  }
  for (std::string& f : ValidateController(*clips)) out.push_back(std::move(f));
  for (const std::string& state : FighterStates(pc.maxTypeAtk))
    if (!clips->Find(state)) out.push_back("no clip for state \"" + state + "\"");
  if (clips->defaultState != "Start")
    out.push_back("the default state is \"" + clips->defaultState +
                  "\"; a fighter appears with \"Start\"");
  std::vector<const ClassInfo*> classes;
  for (const auto& c : t.components()) classes.push_back(&c->GetClass());
  for (std::string& f : CheckEventsResolve(*clips, classes)) out.push_back(std::move(f));
  const FighterFigure* figure = t.GetComponent<FighterFigure>();
  if (!figure || !figure->figure()) {
    out.push_back("no FighterFigure with parts");
    return;
  }
  for (std::string& f : CheckPosedParts(*clips, *figure->figure())) out.push_back(std::move(f));
}

// The templates a file defines, with their elements.
std::vector<pugi::xml_node> TemplateElements(const SourceText& src) {
  pugi::xml_node root = src.doc.document_element();
  if (std::string_view(root.name()) == "template") return {root};
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : root.children("template")) out.push_back(c);
  return out;
}

// Checks the fighters of the files whose templates the batch has checked; a template the
// batch refused has its faults reported already. Also names missing roster fighters.
void CheckFighterFiles(const std::vector<std::shared_ptr<SourceText>>& files,
                       const std::function<GameObject*(const std::string&)>& find,
                       const std::string& dir, std::vector<std::string>& problems) {
  std::vector<std::string> defined;
  for (const auto& src : files)
    for (pugi::xml_node el : TemplateElements(*src)) {
      std::string name = el.attribute("name").value();
      defined.push_back(name);
      const GameObject* t = find(name);
      if (!t) continue;
      for (std::string& fault : CheckFighterTemplate(*t)) {
        int line = TakeLinePrefix(fault);
        std::string at = line > 0 ? src->At(line) : src->At(el);
        problems.push_back(at + ": fighter " + name + ": " + fault);
      }
    }
  const auto& names = FighterNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::find(defined.begin(), defined.end(), names[i]) == defined.end())
      problems.push_back(dir + ": no fighter \"" + names[i] + "\" (character " + std::to_string(i) +
                         ") in any file");
}

const bool registered = [] {
  RegisterFolderChecker("fighters", [](AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                                       std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<SourceText>> sources;
    for (const AssetFile& f : files) sources.push_back(f.src);
    auto find = [&ctx](const std::string& n) { return ctx.FindTemplate(n); };
    CheckFighterFiles(sources, find, (std::filesystem::path(ctx.dir) / "fighters").string(),
                      problems);
  });
  return true;
}();

}  // namespace

const std::vector<std::string>& FighterNames() {
  static const std::vector<std::string> names = {"Brennic", "Corvel",  "Oskel",   "Vaskor",
                                                 "Plumbek", "Glassen", "Marotte", "Rubeck"};
  return names;
}

std::vector<std::string> FighterStates(int maxTypeAtk) {
  std::vector<std::string> states = {"Start",  "Idle",       "Move",    "FastMove",
                                     "Jump",   "JumpAttack", "Damaged", "Die",
                                     "Charge", "Defend",     "Teleport"};
  for (int i = 1; i <= maxTypeAtk; ++i) states.push_back("Attack" + std::to_string(i));
  for (int i = 1; i <= kSkillSlots; ++i) states.push_back("Skill" + std::to_string(i));
  return states;
}

std::vector<std::string> CheckFighterTemplate(const GameObject& tmpl) {
  const PlayerController* pc = tmpl.GetComponent<PlayerController>();
  if (!pc) return {"no PlayerController component"};
  std::vector<std::string> out;
  if (!tmpl.GetComponent<Rigidbody2D>()) out.push_back("no Rigidbody2D: it could not fall or jump");
  if (!tmpl.GetComponent<BoxCollider2D>())
    out.push_back("no BoxCollider2D: it could not stand or be struck");
  const AI* ai = tmpl.GetComponent<AI>();
  if (!ai) out.push_back("no AI component");
  CheckLists(*pc, ai, out);
  CheckAnimation(tmpl, *pc, out);
  return out;
}

std::string FightersDir() {
  return (std::filesystem::path(Resources::Root()) / "fighters").string();
}

bool LoadFighterTemplates(Engine& engine, std::vector<std::string>& errors,
                          const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back(dir + ": cannot be read (not a folder)");
    return false;
  }
  std::size_t before = errors.size();
  std::vector<std::shared_ptr<SourceText>> sources;
  TemplateBatch batch(engine);
  for (const std::string& path : ListXmlFiles(dir)) {
    std::vector<std::string> ignored;  // the batch reports the same read faults
    if (auto src = ReadSource(path, ignored)) sources.push_back(src);
    batch.AddFile(path);
  }
  // The effect templates beside the folder (a dash's dust) are the fighters' to refer to.
  const std::filesystem::path effects = std::filesystem::path(dir).parent_path() / "effects";
  if (std::filesystem::is_directory(effects, ec)) batch.AddFolder(effects.string());
  batch.Check(errors);
  auto find = [&batch](const std::string& n) { return batch.FindChecked(n); };
  CheckFighterFiles(sources, find, dir, errors);
  if (errors.size() != before) return false;
  return batch.Load(errors);
}

}  // namespace sl
