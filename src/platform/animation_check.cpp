/*
 * Checks that the events and flag keys of a controller's clips can be resolved, by name and type,
 * on a given set of component classes. It collects a message for each fault instead of stopping at
 * the first, so an empty result means everything resolved. The overload for an object gathers the
 * classes of its components and hands them to the main check. No event is run and no field is set.
 */
#include "platform/animation_check.h"

#include "platform/data/numbers.h"

namespace sl {

namespace {

std::string Where(const AnimationClip& c, float t) {
  std::string s = c.line > 0 ? "line " + std::to_string(c.line) + ": " : std::string();
  return s + "clip \"" + c.state + "\" at " + FormatFloat(t) + ": ";
}

// The argument types the name is known with, for a hint when only the type is wrong.
std::string OtherTypes(const std::vector<const ClassInfo*>& classes, const std::string& name,
                       bool routine) {
  std::string out;
  for (ArgType t : {ArgType::None, ArgType::Int, ArgType::Float, ArgType::String})
    for (const ClassInfo* c : classes) {
      bool has = routine ? c->FindRoutine(name, t) != nullptr : c->FindOp(name, t) != nullptr;
      if (!has) continue;
      out += (out.empty() ? "" : ", ") + std::string(ArgTypeName(t)) + " on " + c->name;
      // Ends the search for this type only, so two classes taking the same type give one entry,
      // naming the first.
      break;
    }
  return out;
}

}  // namespace

std::vector<std::string> CheckEventsResolve(const AnimatorController& controller,
                                            const std::vector<const ClassInfo*>& classes) {
  std::vector<std::string> faults;
  for (const AnimationClip& clip : controller.clips) {
    for (const AnimEvent& e : clip.events) {
      // An event with an empty op names a routine; when both are filled, op is the one checked.
      bool routine = e.op.empty();
      const std::string& name = routine ? e.routine : e.op;
      ArgType type = ArgTypeOf(e.arg);
      bool found = false;
      for (const ClassInfo* c : classes)
        found = found || (routine ? c->FindRoutine(name, type) != nullptr
                                  : c->FindOp(name, type) != nullptr);
      if (found) continue;
      std::string msg = Where(clip, e.time) + (routine ? "routine " : "operation ") + name +
                        " with argument " + ArgTypeName(type) + " is on no component here";
      std::string others = OtherTypes(classes, name, routine);
      if (!others.empty()) msg += " (it takes " + others + ")";
      faults.push_back(msg);
    }
    for (const FlagKey& k : clip.flags) {
      bool found = false;
      // Keeps the last class whose field has the wrong kind. It matters only if no class fits,
      // since one fitting field is enough.
      std::string wrongKind;
      for (const ClassInfo* c : classes) {
        const FieldInfo* f = c->FindField(k.field);
        if (!f) continue;
        if (FlagToField(k.value, f->kind))
          found = true;
        else
          wrongKind = std::string(FieldKindName(f->kind)) + " on " + c->name;
      }
      if (found) continue;
      std::string msg = Where(clip, k.time) + "flag " + k.field + " = " + FlagValueText(k.value);
      msg += wrongKind.empty() ? " sets a field no component here has"
                               : " does not fit the field (" + wrongKind + ")";
      faults.push_back(msg);
    }
  }
  return faults;
}

std::vector<std::string> CheckEventsResolve(const AnimatorController& controller,
                                            const GameObject& object) {
  std::vector<const ClassInfo*> classes;
  for (auto& c : object.components()) classes.push_back(&c->GetClass());
  auto faults = CheckEventsResolve(controller, classes);
  for (std::string& f : faults) f = "\"" + object.name + "\": " + f;
  return faults;
}

}  // namespace sl
