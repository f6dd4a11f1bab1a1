/*
 * Compares fighter templates with what the fighter code indexes, plays and divides by, and turns
 * each mismatch into a line of text. FighterFaults gathers the faults of one template, tagged with
 * a component class, and CheckFighterFiles finds the matching XML line for each and adds the
 * roster names that no file defines. Two callers share that path: the registered "fighters" folder
 * checker, which looks templates up in its check context, and CheckFighterFolder, which looks them
 * up in a TemplateBatch. LoadFighterTemplates depends on its order: add the folder, check the
 * batch, check the fighters, and load if no error was added.
 */
#include "fighter/fighter_check.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "fighter/fighter_figure.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/animation_check.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/data/asset_check.h"
#include "platform/data/numbers.h"
#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/layers.h"
#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/rigidbody2d.h"
#include "platform/xml_source.h"
#include "progress/roster.h"

namespace sl {

namespace {

// Skill states are played by slot number; the player's buttons ask for slots 1 to 3.
constexpr int kSkillSlots = 3;

// One gives "1 entry"; 0 and 2 give "0 entries" and "2 entries".
std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// A fault and the component class it concerns ("" for the fighter as a whole), so that a
// file's report can point at that component's line.
struct Fault {
  // Compared with the "class" attribute of the template's <component> elements in FaultPlace, so
  // it must be spelt as in the data.
  std::string component;
  // May start with a line prefix, as the texts of CheckPosedParts do; FaultPlace takes it off and
  // uses it as the place.
  std::string what;
};

// Writes into the caller's vector through a reference, so that vector must outlive this object.
class Faults {
 public:
  explicit Faults(std::vector<Fault>& out) : out_(out) {}
  void Add(const std::string& component, std::string what) {
    out_.push_back({component, std::move(what)});
  }
  // Tags a whole list of texts from the animation checks with one class; the list is taken by
  // value so that its strings can be moved on.
  void AddAll(const std::string& component, std::vector<std::string> what) {
    for (std::string& w : what) Add(component, std::move(w));
  }

 private:
  std::vector<Fault>& out_;
};

// The AI lives above the fighter: it is found and read through the class tables, as the
// value ranges below are.
const Component* FindAI(const GameObject& t) {
  // A class that is not registered gives null just like a missing component, and FighterFaults
  // reports both as "no AI component".
  const ClassInfo* cls = ClassRegistry::Get().Find("AI");
  return cls ? t.GetComponent(*cls) : nullptr;
}

// Gives 0 for an unknown field, one without a getter, or one that is no number list. With three
// skill slots such a field is then reported as having "0 entries".
std::size_t ListSize(const Component& c, const char* name) {
  const FieldInfo* field = c.GetClass().FindField(name);
  if (!field || !field->get) return 0;
  // Kept in a local because the list pointers below point into it.
  const FieldValue value = field->get(c);
  if (const auto* list = std::get_if<std::vector<float>>(&value)) return list->size();
  if (const auto* list = std::get_if<std::vector<int>>(&value)) return list->size();
  return 0;
}

// The fighter code walks several lists with the same index, so their lengths must agree with each
// other and with the combo length. ai may be null; its lists are then left out.
void CheckLists(const PlayerController& pc, const Component* ai, Faults& faults) {
  auto out = [&faults](std::string what) { faults.Add("PlayerController", std::move(what)); };
  if (pc.maxTypeAtk < 1)
    out("maxTypeAtk is " + std::to_string(pc.maxTypeAtk) + "; a combo needs 1 or more");
  // The jump attack reads index 2, so three entries are the least: maxTypeAtk 2 needs 3,
  // maxTypeAtk 5 needs 5. The lower bound also keeps a negative maxTypeAtk from turning into a
  // huge unsigned number.
  std::size_t need = static_cast<std::size_t>(std::max(pc.maxTypeAtk, 3));
  if (pc.attackDamages.size() < need)
    out("attackDamages has " + Count(pc.attackDamages.size()) + "; it needs " +
        std::to_string(need) + " (one per combo attack, and index 2 for the jump attack)");
  std::size_t slots = pc.skillStatus.size();
  if (slots != kSkillSlots)
    out("skillStatus has " + Count(slots) + "; the fighter has " + std::to_string(kSkillSlots) +
        " skill slots");
  // Runs over the entries the list really has, so extra slots are checked too and a short list is
  // not read past its end.
  for (std::size_t i = 0; i < slots; ++i) {
    const SkillStatus* slot = pc.skillStatus[i].get();
    // A null entry is reported here and its indexSkill is not read. Otherwise indexSkill counts
    // from 1: the entry at index 0 must hold 1, the one at index 2 must hold 3.
    if (!slot)
      out("skillStatus entry " + std::to_string(i + 1) + " names no SkillStatus");
    else if (slot->indexSkill != static_cast<int>(i) + 1)
      out("skillStatus entry " + std::to_string(i + 1) + " has indexSkill " +
          std::to_string(slot->indexSkill) + "; slots go 1, 2, 3 in order");
  }
  // Measures against the slots the template has, not against kSkillSlots: with two slots and two
  // damages, the slot count is the one fault and the damages pass.
  auto perSlot = [&](const char* component, const char* name, std::size_t n) {
    if (n != slots)
      faults.Add(component, std::string(name) + " has " + Count(n) +
                                "; it needs one per skill slot (" + std::to_string(slots) + ")");
  };
  perSlot("PlayerController", "skillAttackDamages", pc.skillAttackDamages.size());
  if (ai) {
    perSlot("AI", "AI skillViewsLength", ListSize(*ai, "skillViewsLength"));
    perSlot("AI", "AI skillWaitPlayerIdle", ListSize(*ai, "skillWaitPlayerIdle"));
  }
  // Written as a negated comparison so that NaN is refused too; "<= 0" would let it through.
  if (!(pc.maxTimeDefend > 0)) out("maxTimeDefend must be above 0 (the defend bar divides by it)");
}

// What each tuning value may be: outside these the fighter cannot play (a negative health,
// a weightless body, billions of jumps) or a number overflows on its way to the screen. Read
// through the class tables, so every component of the fighter and of its child objects (the
// skill slots) is covered without knowing its type.
struct Range {
  // Both names are matched as text at run time. A row whose class or field is not found is passed
  // over without a fault, so renaming a field means renaming it here as well.
  const char* component;
  const char* field;
  // hi itself is allowed; lo is too unless loOpen is set.
  double lo, hi;
  bool loOpen = false;  // lo itself is refused
};

// For a list field the limits hold for every entry. The rows marked true refuse their lower limit:
// a mass of 0 is a fault, while a gravityScale of 0 passes.
constexpr Range kRanges[] = {
    {"PlayerController", "health", 0, 100000, true},
    {"PlayerController", "moveSpeed", 0, 100},
    {"PlayerController", "normalMoveSpeed", 0, 100},
    {"PlayerController", "fastMoveSpeed", 0, 100},
    {"PlayerController", "jumpForce", 0, 100000},
    {"PlayerController", "maxNumJump", 0, 10},
    {"PlayerController", "maxTypeAtk", 1, 20},
    {"PlayerController", "MAX_COMBO_TIME", 0, 60},
    {"PlayerController", "delayTimeAtk", 0, 60},
    {"PlayerController", "attackLength", 0, 100},
    {"PlayerController", "attackDamages", 0, 100000},
    {"PlayerController", "skillAttackDamages", 0, 100000},
    {"PlayerController", "delayTimeAfterSkill", 0, 60},
    {"PlayerController", "stunDelay", 0, 60},
    {"PlayerController", "shockDelay", 0, 60},
    {"PlayerController", "shockXForce", -100000, 100000},
    {"PlayerController", "shockYFoce", -100000, 100000},
    {"PlayerController", "defendValue", 0, 1},
    {"PlayerController", "currentTimeDefend", 0, 1000},
    {"PlayerController", "maxTimeDefend", 0, 1000, true},
    {"PlayerController", "recoverDefendSpeed", 0, 1000},
    {"PlayerController", "pushBackForce", -100000, 100000},
    {"Rigidbody2D", "mass", 0, 10000, true},
    {"Rigidbody2D", "gravityScale", 0, 100},
    {"SkillStatus", "MAX_COOLDOWN", 0, 3600},
    {"SkillStatus", "fastChargeSpeed", 0, 1000},
    {"AI", "viewLength", 0, 1000},
    {"AI", "attackViewLength", 0, 1000},
    {"AI", "defendViewLength", 0, 1000},
    {"AI", "dangerDistance", 0, 1000},
    {"AI", "periodTimeInRunaway", 0, 60, true},
    {"AI", "percentJump", 0, 1},
    {"AI", "jumpBackDistance", 0, 1000},
    {"AI", "percentUseSKillIfAvailable", 0, 1},
    {"AI", "skillViewsLength", 0, 1000},
    {"DefendAI", "percentDefend", 0, 1},
    {"DefendAI", "defendLength", 0, 1000},
    {"DefendAI", "timeDefend", 0, 60},
    {"FindTarget", "findTargetLength", 0, 1000},
    {"FindTarget", "timeSwitchDirectionFindTarget", 0, 60, true},
};

// The shortest text that reads back as the same float, as it stands in the file.
std::string Show(double v) {
  // Whole numbers print without a decimal point, so 100000 stays "100000". The size limit keeps
  // the cast within long long and sends infinity to FormatFloat; NaN goes there as well, since it
  // equals nothing.
  if (v == std::trunc(v) && std::abs(v) < 1e10) return std::to_string(static_cast<long long>(v));
  return FormatFloat(static_cast<float>(v));
}

// The numbers a field holds: one, or one per list entry.
std::vector<double> Numbers(const FieldValue& value) {
  // Everything is widened to double so that one comparison serves all types. A field of another
  // type gives an empty list and so passes the range check unseen.
  if (auto* i = std::get_if<int>(&value)) return {static_cast<double>(*i)};
  if (auto* f = std::get_if<float>(&value)) return {*f};
  if (auto* list = std::get_if<std::vector<float>>(&value)) return {list->begin(), list->end()};
  if (auto* list = std::get_if<std::vector<int>>(&value)) return {list->begin(), list->end()};
  return {};
}

// where goes in front of the field name in the message: empty for the fighter itself, the child's
// name and a colon for a component of a child.
void CheckComponentRanges(const Component& c, const std::string& where, Faults& faults) {
  const ClassInfo& info = c.GetClass();
  for (const Range& r : kRanges) {
    // Matches the component's own class name, so each row applies to the components of exactly
    // that class.
    if (info.name != r.component) continue;
    const FieldInfo* field = info.FindField(r.field);
    if (!field || !field->get) continue;
    std::vector<double> values = Numbers(field->get(c));
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double v = values[i];
      // States what passes rather than what fails, so NaN, for which every comparison is false,
      // falls through to the fault. For defendValue, 0 and 1 pass and 1.5 is reported as
      // "defendValue is 1.5; it must be from 0 to 1".
      if ((r.loOpen ? v > r.lo : v >= r.lo) && v <= r.hi) continue;
      std::string name = where + r.field;
      // Entries are counted from 1 in the text; a float list is numbered even when it holds a
      // single value.
      if (values.size() > 1 || std::holds_alternative<std::vector<float>>(field->get(c)))
        name += " entry " + std::to_string(i + 1);
      faults.Add(r.component, name + " is " + Show(v) + "; it must be " +
                                  (r.loOpen ? "above " : "from ") + Show(r.lo) + " to " +
                                  Show(r.hi));
    }
  }
}

// Covers the fighter object and its direct children, one level down.
void CheckValueRanges(const GameObject& t, Faults& faults) {
  for (const auto& c : t.components()) CheckComponentRanges(*c, "", faults);
  for (const auto& child : t.children())
    for (const auto& c : child->components()) CheckComponentRanges(*c, child->name + ": ", faults);
}

// Stops at the first missing piece, since the later checks read through the clips and then through
// the figure. A template without clips therefore shows no faults about its figure.
void CheckAnimation(const GameObject& t, const PlayerController& pc, Faults& faults) {
  const Animator* animator = t.GetComponent<Animator>();
  const AnimatorController* clips = animator ? animator->controller().get() : nullptr;
  if (!clips) {
    faults.Add("", "no Animator with clips");
    return;
  }
  faults.AddAll("Animator", ValidateController(*clips));
  // The set of states grows with the combo length: maxTypeAtk 4 asks for clips "Attack1" to
  // "Attack4".
  for (const std::string& state : FighterStates(pc.maxTypeAtk))
    if (!clips->Find(state)) faults.Add("Animator", "no clip for state \"" + state + "\"");
  if (clips->defaultState != "Start")
    faults.Add("Animator", "the default state is \"" + clips->defaultState +
                               "\"; a fighter appears with \"Start\"");
  // Events are matched against the classes of the fighter object's own components; those of child
  // objects are not offered.
  std::vector<const ClassInfo*> classes;
  for (const auto& c : t.components()) classes.push_back(&c->GetClass());
  faults.AddAll("Animator", CheckEventsResolve(*clips, classes));
  const FighterFigure* figure = t.GetComponent<FighterFigure>();
  // The component can be present with a null figure, so both are tested before the figure is
  // dereferenced.
  if (!figure || !figure->figure()) {
    faults.Add("", "no FighterFigure with parts");
    return;
  }
  faults.AddAll("Animator", CheckPosedParts(*clips, *figure->figure()));
}

// An area the fighter carries that rays find sits in every ray the fighter casts ahead:
// its AI takes it for something in the way and waits for good.
void CheckCarriedAreas(const GameObject& t, Faults& faults) {
  // The one layer on which an enabled collider of a child passes.
  const int unseen = NameToLayer("IgnoreRaycast");
  // Starts at the children, so the colliders on the fighter's own object are not judged here.
  for (const auto& child : t.children()) {
    for (const auto& c : child->components())
      if (const auto* area = dynamic_cast<const Collider2D*>(c.get());
          area && area->enabled() && child->layer() != unseen)
        faults.Add("", child->name + ": its " + c->GetClass().name +
                           " is found by rays and blocks the fighter's own view; put it on "
                           "layer \"IgnoreRaycast\" or switch it off");
    // Goes down to every depth; each nested object is judged by its own layer, not by its
    // parent's.
    CheckCarriedAreas(*child, faults);
  }
}

// Notes a missing part and carries on, so that one run shows as many faults as possible.
// PlayerController is the exception: the list and animation checks read it, so without it there is
// nothing more to compare.
std::vector<Fault> FighterFaults(const GameObject& tmpl) {
  std::vector<Fault> out;
  Faults faults(out);
  const PlayerController* pc = tmpl.GetComponent<PlayerController>();
  if (!pc) {
    faults.Add("", "no PlayerController component");
    return out;
  }
  if (!tmpl.GetComponent<Rigidbody2D>())
    faults.Add("", "no Rigidbody2D: it could not fall or jump");
  if (!tmpl.GetComponent<BoxCollider2D>())
    faults.Add("", "no BoxCollider2D: it could not stand or be struck");
  const Component* ai = FindAI(tmpl);
  if (!ai) faults.Add("", "no AI component");
  CheckLists(*pc, ai, faults);
  CheckValueRanges(tmpl, faults);
  CheckCarriedAreas(tmpl, faults);
  CheckAnimation(tmpl, *pc, faults);
  return out;
}

// The line a fault points at: its own, else its component's element, else the template's.
std::string FaultPlace(const SourceText& src, const pugi::xml_node& tmpl, const Fault& fault,
                       std::string& what) {
  // what is the second result: the fault's text, which the caller prints after the returned place.
  what = fault.what;
  if (int line = TakeLinePrefix(what); line > 0) return src.At(line);
  // Finds the first such <component> directly under the template. A fault in a child object's
  // component, such as a SkillStatus cooldown, falls back to the template's line when the template
  // itself has no component of that class.
  if (!fault.component.empty())
    if (pugi::xml_node c =
            tmpl.find_child_by_attribute("component", "class", fault.component.c_str()))
      return src.At(c);
  return src.At(tmpl);
}

// The templates a file defines, with their elements.
std::vector<pugi::xml_node> TemplateElements(const SourceText& src) {
  // A file is either a single <template> or a root element holding several; templates nested
  // deeper are not looked for, and a file with neither gives an empty list.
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
                       const std::string& dir, std::vector<std::string>& problems,
                       const std::vector<std::string>* required = nullptr) {
  std::vector<std::string> defined;
  for (const auto& src : files)
    for (pugi::xml_node el : TemplateElements(*src)) {
      std::string name = el.attribute("name").value();
      // Noted before the lookup, so a template that was refused still counts as defined and is not
      // reported again as missing from the roster.
      defined.push_back(name);
      const GameObject* t = find(name);
      if (!t) continue;
      for (const Fault& fault : FighterFaults(*t)) {
        std::string what;
        // FaultPlace also fills what, so it must run before the message is put together.
        std::string at = FaultPlace(*src, el, fault, what);
        problems.push_back(at + ": fighter " + name + ": " + what);
      }
    }
  const auto& names = FighterNames();
  // A null required list asks for the whole roster. Otherwise a name must be both in the roster
  // and in required to be missed; a required name that the roster lacks is ignored. The character
  // number in the message counts from 0.
  for (std::size_t i = 0; i < names.size(); ++i)
    if ((!required || std::find(required->begin(), required->end(), names[i]) != required->end()) &&
        std::find(defined.begin(), defined.end(), names[i]) == defined.end())
      problems.push_back(dir + ": no fighter \"" + names[i] + "\" (character " + std::to_string(i) +
                         ") in any file");
}

// The variable exists for its initialiser, which registers the checker during static
// initialisation, before any check is asked for by main.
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

// Built on the first call in the order of kRoster, so a position in the list is the character
// index. Later calls return the same vector.
const std::vector<std::string>& FighterNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const RosterEntry& e : kRoster) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

// Eleven fixed states, then the combo attacks, then the skills: maxTypeAtk 2 gives 11 + 2 + 3 = 16
// names. Zero or less adds no attack states.
std::vector<std::string> FighterStates(int maxTypeAtk) {
  std::vector<std::string> states = {"Start",  "Idle",       "Move",    "FastMove",
                                     "Jump",   "JumpAttack", "Damaged", "Die",
                                     "Charge", "Defend",     "Teleport"};
  for (int i = 1; i <= maxTypeAtk; ++i) states.push_back("Attack" + std::to_string(i));
  for (int i = 1; i <= kSkillSlots; ++i) states.push_back("Skill" + std::to_string(i));
  return states;
}

// Drops the component tags. The texts have not been through FaultPlace, so a line prefix inside
// one stays in it.
std::vector<std::string> CheckFighterTemplate(const GameObject& tmpl) {
  std::vector<std::string> out;
  for (Fault& f : FighterFaults(tmpl)) out.push_back(std::move(f.what));
  return out;
}

std::string FightersDir() {
  return (std::filesystem::path(Resources::Root()) / "fighters").string();
}

bool LoadFighterTemplates(Engine& engine, std::vector<std::string>& errors,
                          const std::string& dir) {
  std::error_code ec;
  // The error_code form does not throw, so a missing folder ends up as an error line like every
  // other fault.
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back(dir + ": cannot be read (not a folder)");
    return false;
  }
  // The caller's list may already hold errors; comparing with this count lets only the faults
  // found here stop the load.
  std::size_t before = errors.size();
  TemplateBatch batch(engine);
  batch.AddFolder(dir);
  batch.Check(errors);
  CheckFighterFolder(batch, dir, errors);
  // Returning before Load is what keeps the engine's templates untouched when any check has
  // failed.
  if (errors.size() != before) return false;
  return batch.Load(errors);
}

void CheckFighterFolder(const TemplateBatch& batch, const std::string& dir,
                        std::vector<std::string>& errors,
                        const std::vector<std::string>* required) {
  std::vector<std::shared_ptr<SourceText>> sources;
  // Uses the sources the batch holds for this folder, which spares a second read; without them the
  // files are read again below.
  if (const auto* read = batch.FolderSources(dir)) {
    sources = *read;
  } else {
    for (const std::string& path : ListXmlFiles(dir)) {
      std::vector<std::string> ignored;  // the batch has reported the same read faults
      if (auto src = ReadSource(path, ignored)) sources.push_back(src);
    }
  }
  // Looks in the batch and not in the engine, because these checks run before the templates are
  // loaded.
  auto find = [&batch](const std::string& n) { return batch.FindChecked(n); };
  CheckFighterFiles(sources, find, dir, errors, required);
}

}  // namespace sl
