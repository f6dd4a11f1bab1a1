/*
 * Walks a skill template's object tree and collects what would keep its pieces from working:
 * missing components, states without a clip, values out of range, explosion types without an
 * effect. For each object an ObjectCheck first looks at the animation and the figure, then runs
 * the rules that fit each skill component, appending to one shared fault list. The folder checker
 * registered at start-up and CheckSkillFolder both go through CheckSkillFiles, while
 * CheckSkillTemplate returns the same faults as plain text for a single template.
 */
#include "skills/skill_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "fighter/fighter_figure.h"
#include "platform/animation_check.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/data/asset_check.h"
#include "platform/data/numbers.h"
#include "platform/data/source_file.h"
#include "platform/data/template_faults.h"
#include "platform/data/template_loader.h"
#include "platform/layers.h"
#include "platform/resources.h"
#include "platform/xml_source.h"
#include "skills/auto_destroy_object.h"
#include "skills/catalogue/tesval_skill_object.h"
#include "skills/effect_helper.h"
#include "skills/explosion_skill.h"
#include "skills/mini_bomb.h"
#include "skills/skill_box_helper.h"
#include "skills/skill_figure.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_maregal_one_hit.h"
#include "skills/skill_object_maregal_upgrade.h"
#include "skills/skill_object_tesval.h"
#include "skills/target_character_skill_object.h"

namespace sl {

namespace {

using Fault = TemplateFault;

// Operations whose hits start at rayOrighinal.
bool CastsRay(const std::string& op) {
  // CastStrongSkillAtk belongs here because it ends in CastAttack(1). The box operations are left
  // out: they take their area from the BoxCollider2D, which NeedsTriggerBox covers.
  return op == "CastAttack" || op == "PupetCastAtk" || op == "CastAttackStrike" ||
         op == "CastStrongSkillAtk";
}

class ObjectCheck {
 public:
  // clips_ ends up null both without an Animator and with an Animator that has no controller, so
  // the later checks need only one test for either case.
  ObjectCheck(const GameObject& o, const EffectHelper* effects, std::vector<Fault>& out)
      : o_(o), effects_(effects), out_(out) {
    const Animator* a = o.GetComponent<Animator>();
    clips_ = a ? a->controller().get() : nullptr;
  }

  void Run() {
    CheckAnimation();
    Look();
    // The casts also match subclasses, and each component is judged by itself, so an object
    // carrying two skill components goes through the rules for both.
    for (const auto& c : o_.components()) {
      if (auto* s = dynamic_cast<const SkillObjectMaregal*>(c.get())) Common(*s);
      if (auto* s = dynamic_cast<const SkillObject*>(c.get())) Tagged(*s);
      if (auto* z = dynamic_cast<const SkillObjectDontDestroy*>(c.get())) {
        NeedsTriggerBox("SkillObjectDontDestroy");
        Type("SkillObjectDontDestroy", z->typeExplosion);
      }
    }
  }

 private:
  // A root object is reported with an empty name and a child with its own, so the text can tell
  // which object of the template is meant.
  void Add(const std::string& component, std::string what) {
    out_.push_back({o_.parent() ? o_.name : "", component, std::move(what)});
  }
  bool HasClip(const std::string& state) const { return clips_ && clips_->Find(state); }
  // Without any clips the fault is put on the component that needs them; with clips but no such
  // state it is put on the Animator, where the clip has to be added.
  void NeedsClip(const std::string& cls, const std::string& state, const std::string& why) {
    if (!clips_)
      Add(cls, "no Animator with clips: " + why + " plays \"" + state + "\"");
    else if (!HasClip(state))
      Add("Animator", "no clip for state \"" + state + "\" (" + why + " plays it)");
  }
  // Stops at the first fault, so a missing box does not also complain about its size. The negated
  // comparison makes a size that is not a number fail too.
  void NeedsTriggerBox(const std::string& cls) {
    const auto* box = o_.GetComponent<BoxCollider2D>();
    if (!box)
      Add(cls, "no BoxCollider2D: it can touch nothing and its box hits find nobody");
    else if (!box->isTrigger)
      Add("BoxCollider2D", "not a trigger (isTrigger=\"true\"): it would shove fighters");
    else if (!(box->size.x > 0 && box->size.y > 0))
      Add("BoxCollider2D", "size must be above 0 both ways");
  }
  void NeedsLook(const std::string& cls) {
    if (!o_.GetComponent<Renderer>())
      Add(cls, "no SkillFigure: it is never seen and never leaves the screen");
  }
  void Look() {
    const auto* fig = o_.GetComponent<SkillFigure>();
    if (!fig) return;
    Color c;
    // Only whether the text parses matters here; the colour itself is thrown away.
    if (!ParseHexColor(fig->glowColor.c_str(), c))
      Add("SkillFigure",
          "glowColor \"" + fig->glowColor + "\" is not \"#rrggbb\" or \"#rrggbbaa\"");
    if (!fig->figure() || fig->figure()->parts.empty()) Add("SkillFigure", "no parts to draw");
  }
  // Without an EffectHelper no type can be shown, so every type used becomes a fault, 0 included.
  void Type(const std::string& cls, int type) {
    if (!effects_)
      Add(cls, "typeExplosion " + std::to_string(type) + ": no \"" + kEffectsTemplate +
                   "\" template with an EffectHelper to show it");
    else if (!effects_->HasExplosion(type))
      Add(cls, "typeExplosion " + std::to_string(type) +
                   " has no explosion effect in the EffectHelper's objects");
  }
  void OnSkillLayer() {
    if (LayerToName(o_.layer()) != "Skill")
      Add("", "on layer \"" + LayerToName(o_.layer()) + "\"; skill objects belong on \"Skill\"");
  }

  void CheckAnimation() {
    // Having no clips is no fault by itself: a still piece is allowed, and NeedsClip reports the
    // lack once something has a state to play.
    if (!clips_) return;
    for (std::string& f : ValidateController(*clips_)) Add("Animator", std::move(f));
    for (std::string& f : CheckEventsResolve(*clips_, o_)) Add("Animator", std::move(f));
    // Posed parts can only be compared when the object has both clips and a loaded figure.
    if (const auto* fig = o_.GetComponent<SkillFigure>(); fig && fig->figure())
      for (std::string& f : CheckPosedParts(*clips_, *fig->figure())) Add("Animator", std::move(f));
  }

  // One matching event in any clip is enough, whether or not that clip's state is ever reached.
  bool AnimationCalls(bool (*pred)(const std::string&)) const {
    if (!clips_) return false;
    for (const auto& clip : clips_->clips)
      for (const AnimEvent& e : clip.events)
        if (pred(e.op)) return true;
    return false;
  }

  void Common(const SkillObjectMaregal& s) {
    const std::string cls = s.GetClass().name;
    OnSkillLayer();
    NeedsTriggerBox(cls);
    if (!s.isStayWhenDissappear) NeedsLook(cls);
    // These two have their own first frame and never fetch the animator.
    const bool fetchesAnimator = !dynamic_cast<const SkillBoxHelper*>(&s) &&
                                 !dynamic_cast<const TargetCharacterSkillObject*>(&s);
    // For the two classes that never fetch the animator a clip would not help, since
    // ChangeToExplosion finds no animator to play it on. They get a fault about the flag instead
    // of one about a missing clip.
    if (s.hasExplosionState) {
      if (!fetchesAnimator)
        Add(cls, "hasExplosionState is on, but a " + cls +
                     " never fetches its animator: the explosion has nothing to play");
      else
        NeedsClip(cls, "Explosion", "hasExplosionState");
    }
    if (AnimationCalls(CastsRay)) {
      // CastRay returns no hits without an origin object, so the clip's attack would pass without
      // striking anybody.
      if (!s.rayOrighinal) Add(cls, "the clips cast a ray, but rayOrighinal names no object");
      if (!(s.rayLength > 0)) Add(cls, "the clips cast a ray, but rayLength is not above 0");
    }
    // Asked for whatever hasExplosionState says, unlike the one-hit variant below, whose own state
    // name is checked only with that flag on.
    if (dynamic_cast<const SkillObjectMaregalUpgrade*>(&s))
      NeedsClip(cls, "Explosion", "dropping below explosionY");
    if (auto* one = dynamic_cast<const SkillObjectMaregalOneHit*>(&s); one && s.hasExplosionState)
      NeedsClip(cls, one->explosionName, "explosionName");
    if (auto* t = dynamic_cast<const TargetCharacterSkillObject*>(&s)) {
      NeedsClip(cls, t->explosionName, "explosionName");
    }
    if (auto* beam = dynamic_cast<const TesvalSkillObject*>(&s)) Beam(*beam);
  }

  // The stretch divides by the middle segment's width at creation.
  void Beam(const TesvalSkillObject& beam) {
    const GameObject* mid = beam.tesvalMid.get();
    if (!mid)
      Add("TesvalSkillObject", "tesvalMid names no object: the beam has nothing to stretch");
    else if (!(BeamMiddleWidth(*mid) > 0))
      Add("TesvalSkillObject", "tesvalMid \"" + mid->name +
                                   "\" is 0 wide (its BoxCollider2D times its scale): the "
                                   "beam's stretch divides by that width");
    if (!beam.origionPosition)
      Add("TesvalSkillObject", "origionPosition names no object: the beam has no back end");
  }

  void Tagged(const SkillObject& s) {
    const std::string cls = s.GetClass().name;
    OnSkillLayer();
    NeedsTriggerBox(cls);
    NeedsLook(cls);
    Type(cls, s.typeExplosion);
    if (dynamic_cast<const ExplosionSkill*>(&s)) NeedsClip(cls, "Explosion", cls);
    // A mini bomb needs both states, so one without any clips gets two faults, one for each state.
    if (dynamic_cast<const MiniBomb*>(&s)) {
      NeedsClip(cls, "Idle", cls);
      NeedsClip(cls, "Explosion", cls);
    }
  }

  // The object, the effects and the fault list are borrowed, so a check must not outlive the call
  // that made it; SkillFaults uses each one as a temporary.
  const GameObject& o_;
  const EffectHelper* effects_;
  std::vector<Fault>& out_;
  const AnimatorController* clips_ = nullptr;
};

// A plain root passes as long as some descendant carries a skill component, which allows a
// template that only groups its pieces.
bool HasSkillPart(const GameObject& o) {
  if (o.GetComponent<SkillObjectMaregal>() || o.GetComponent<SkillObject>() ||
      o.GetComponent<SkillObjectDontDestroy>())
    return true;
  return std::any_of(o.children().begin(), o.children().end(),
                     [](const auto& c) { return HasSkillPart(*c); });
}

// Visits a parent before its children, so faults come out in the order of the tree.
void Walk(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  fn(o);
  for (const auto& c : o.children()) Walk(*c, fn);
}

std::vector<Fault> SkillFaults(const GameObject& tmpl, const EffectHelper* effects) {
  std::vector<Fault> out;
  // A template without a skill component gets this single fault and nothing more, as the other
  // rules would only add noise.
  if (!HasSkillPart(tmpl)) {
    out.push_back({"", "",
                   "no skill object component (SkillObjectMaregal or a variant, "
                   "SkillObject or a subclass, SkillObjectDontDestroy)"});
    return out;
  }
  // Objects without a skill component are visited too: their clips, events and figures are still
  // checked.
  Walk(tmpl, [&](const GameObject& o) { ObjectCheck(o, effects, out).Run(); });
  return out;
}

void CheckSkillFiles(const std::vector<std::shared_ptr<SourceText>>& files,
                     const TemplateFinder& find, std::vector<std::string>& problems) {
  const GameObject* fx = find(kEffectsTemplate);
  // Looked up once for the whole folder. A missing template and one without an EffectHelper both
  // give null, which turns every explosion type in the files into a fault.
  const EffectHelper* effects = fx ? fx->GetComponent<EffectHelper>() : nullptr;
  ReportTemplateFaults(
      files, find, "skill", [effects](const GameObject& t) { return SkillFaults(t, effects); },
      problems);
}

// The constant exists only for its initialiser, which registers the "skills" checker when the
// program's static objects are set up.
const bool registered = [] {
  RegisterFolderChecker("skills", [](AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                                     std::vector<std::string>& problems) {
    CheckSkillFiles(
        SourcesOf(files), [&ctx](const std::string& n) { return ctx.FindTemplate(n); }, problems);
  });
  return true;
}();

}  // namespace

std::string ShownNumber(float v) { return FormatFloat(v); }

std::vector<std::string> CheckSkillTemplate(const GameObject& tmpl, const EffectHelper* effects) {
  std::vector<std::string> out;
  for (const Fault& f : SkillFaults(tmpl, effects)) out.push_back(FaultText(f));
  return out;
}

// Types are listed in tree order and repeated when several pieces share one: two pieces of type 5
// give 5 twice.
std::vector<int> ExplosionTypesUsed(const GameObject& tmpl) {
  std::vector<int> types;
  Walk(tmpl, [&](const GameObject& o) {
    for (auto* s : o.GetComponents<SkillObject>()) types.push_back(s->typeExplosion);
    for (auto* z : o.GetComponents<SkillObjectDontDestroy>()) types.push_back(z->typeExplosion);
  });
  return types;
}

// Takes its templates from the batch's checked ones, so batch.Check has to run first.
void CheckSkillFolder(const TemplateBatch& batch, const std::string& dir,
                      std::vector<std::string>& errors) {
  CheckSkillFiles(
      FolderSources(batch, dir), [&batch](const std::string& n) { return batch.FindChecked(n); },
      errors);
}

std::string SkillsDir() { return (std::filesystem::path(Resources::Root()) / "skills").string(); }

}  // namespace sl
