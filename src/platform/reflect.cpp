/*
 * Looks up what component classes declare about themselves and keeps the table that maps a class
 * name to its description. Classes add themselves during static initialisation; later a name goes
 * through Find to a ClassInfo, whose lookups then walk from that class up its base pointers.
 * Lookups return pointers into the stored tables or null, so those tables must not change while a
 * result is held. Name clashes are collected as text for a caller to read, not raised on the spot.
 */
#include "platform/reflect.h"

#include "platform/data/numbers.h"
#include "platform/object.h"

namespace sl {

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::None:
      return "none";
    case ArgType::Int:
      return "int";
    case ArgType::Float:
      return "float";
    case ArgType::String:
      return "string";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new one is left out.
  return "?";
}

const char* FieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec3:
      return "vector";
    case FieldKind::IntList:
      return "int list";
    case FieldKind::FloatList:
      return "float list";
    case FieldKind::StringList:
      return "string list";
    case FieldKind::Ref:
      return "reference";
    case FieldKind::RefList:
      return "reference list";
  }
  return "?";
}

void CheckRange(std::vector<ClassInfo::ValueFault>& out, const std::string& field, float v,
                const ValueRange& r) {
  // Written as "inside, so return" because NaN fails every comparison and so falls through to be
  // reported. With lo 0, hi 5 and loOpen, 0 is a fault and 5 is not.
  if ((r.loOpen ? v > r.lo : v >= r.lo) && v <= r.hi) return;
  std::string unit = *r.unit ? std::string(" ") + r.unit : "";
  out.push_back({field, field + " is " + FormatFloat(v) + "; it must be " +
                            (r.loOpen ? "above " : "from ") + FormatFloat(r.lo) + " to " +
                            FormatFloat(r.hi) + unit});
}

const FieldInfo* ClassInfo::FindField(const std::string& n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ClassInfo::FindOp(const std::string& n, ArgType arg) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& o : c->ops)
      if (o.name == n && o.arg == arg) return &o;
  return nullptr;
}

bool ClassInfo::HasOpNamed(const std::string& n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& o : c->ops)
      if (o.name == n) return true;
  return false;
}

const RoutineInfo* ClassInfo::FindRoutine(const std::string& n, ArgType arg) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& r : c->routines)
      if (r.name == n && r.arg == arg) return &r;
  return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const ClassInfo*> chain;
  // Inserting at the front puts the root class first. A name declared in both base and derived
  // class is listed twice, while FindField gives the derived one.
  for (const ClassInfo* c = this; c; c = c->base) chain.insert(chain.begin(), c);
  std::vector<const FieldInfo*> out;
  for (auto* c : chain)
    for (auto& f : c->fields) out.push_back(&f);
  return out;
}

ClassRegistry& ClassRegistry::Get() {
  // Built on the first call, so registrations from other sources' static initialisers work in
  // whatever order they run.
  static ClassRegistry registry;
  return registry;
}

namespace {

// From the project's own folder on: "src/platform/ui/slider.cpp" rather than the full path.
std::string ShortSource(const std::string& file) {
  std::size_t best = std::string::npos;
  // The last marker in the path wins: "/home/src/game/tests/a.cpp" has them at 5 and 14, giving
  // "tests/a.cpp".
  for (const char* top : {"/src/", "/bench/", "/tests/"})
    if (std::size_t at = file.rfind(top);
        at != std::string::npos && (best == std::string::npos || at > best))
      best = at;
  return best == std::string::npos ? file : file.substr(best + 1);
}

}  // namespace

void ClassRegistry::Add(const ClassInfo& info, const char* file) {
  auto [it, added] = classes_.try_emplace(info.name, Entry{&info, file ? file : ""});
  // try_emplace leaves an existing entry alone, so the first class keeps the name; adding the same
  // description again is no fault.
  if (added || it->second.info == &info) return;
  auto name = [](const std::string& f) { return f.empty() ? std::string("(unnamed source)") : f; };
  faults_.push_back("component class \"" + info.name + "\" is defined twice, in " +
                    name(ShortSource(it->second.file)) + " and in " +
                    name(ShortSource(file ? file : "")) + ": give one of them another name");
}

std::vector<std::string> ClassRegistry::Faults() const { return faults_; }

const ClassInfo* ClassRegistry::Find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.info;
}

std::string ClassRegistry::SourceOf(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? std::string() : ShortSource(it->second.file);
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (auto& [n, c] : classes_) out.push_back(c.info);
  return out;
}

}  // namespace sl
