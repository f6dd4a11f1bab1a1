/*
 * Creates the objects and components that ObjectSpec trees describe and reports each fault with
 * its source line. BuildRoot descends through Fill and Build, and BuildComponent queues one
 * Pending entry per component that it adds. ResolveRefs drains that queue, so it has to run after
 * the last BuildRoot whose objects may be referred to. The entries hold bare pointers into the
 * specs and the scene, so both must stay alive and in place until then. A fault does not stop the
 * build, so one run can report several.
 */
#include "platform/data/tree_builder.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/xml_source.h"

namespace sl {

// The list may already hold faults from elsewhere, so its size now is what errorCount subtracts: 3
// entries here and 5 later count as 2.
TreeBuilder::TreeBuilder(Engine& engine, const SourceText& src, std::vector<std::string>& errors,
                         TemplateLookup templates, bool scratch)
    : engine_(engine),
      src_(src),
      errors_(errors),
      startErrors_(errors.size()),
      templates_(std::move(templates)),
      scratch_(scratch) {}

void TreeBuilder::Error(int line, const std::string& what) {
  errors_.push_back(src_.At(line) + ": " + what);
}

GameObject* TreeBuilder::BuildRoot(const ObjectSpec& spec, Scene& scene, bool isTemplateRoot) {
  // An instance has no spec components to queue, so no top is needed for it; a null return means
  // the fault is already reported.
  if (!spec.instanceOf.empty()) return BuildInstance(spec, nullptr, scene);
  GameObject* root = scene.CreateObject(spec.name);
  Fill(spec, *root, scene, isTemplateRoot ? root : nullptr);
  return root;
}

GameObject* TreeBuilder::Build(const ObjectSpec& spec, GameObject* parent, Scene& scene,
                               GameObject* top) {
  if (!spec.instanceOf.empty()) return BuildInstance(spec, parent, scene);
  GameObject* o = parent->AddChild(spec.name);
  Fill(spec, *o, scene, top);
  return o;
}

// Values the spec leaves out keep what the new object started with. A child that fails to build
// does not stop its siblings.
void TreeBuilder::Fill(const ObjectSpec& spec, GameObject& o, Scene& scene, GameObject* top) {
  if (spec.tag) o.tag = *spec.tag;
  if (spec.layer) o.SetLayer(*spec.layer);
  if (spec.position) o.transform.SetLocalPosition(*spec.position);
  if (spec.rotation) o.transform.SetLocalEulerAngles(*spec.rotation);
  if (spec.scale) o.transform.SetLocalScale(*spec.scale);
  // Hidden before its components arrive, so none of them is enabled on the way.
  if (spec.active && !*spec.active) o.SetActive(false);
  for (auto& c : spec.components) BuildComponent(c, o, top, scene);
  for (auto& ch : spec.children) Build(ch, &o, scene, top);
}

// The components and children come from the template; the spec adds only name, tag, layer,
// transform and active state.
GameObject* TreeBuilder::BuildInstance(const ObjectSpec& spec, GameObject* parent, Scene& scene) {
  GameObject* tmpl = templates_ ? templates_(spec.instanceOf) : nullptr;
  if (!tmpl) {
    Error(spec.line, "unknown template '" + spec.instanceOf + "'");
    return nullptr;
  }
  // Position and rotation fall back separately, so a spec giving only a position keeps the
  // template's rotation.
  Vec3 pos = spec.position.value_or(tmpl->transform.localPosition());
  Vec3 rot = spec.rotation.value_or(tmpl->transform.localEulerAngles());
  GameObject* o = nullptr;
  if (scratch_) {
    o = CopyTreeForCheck(*tmpl, parent, scene);
    o->transform.SetLocalPosition(pos);
    o->transform.SetLocalEulerAngles(rot);
  } else {
    o = engine_.Instantiate(*tmpl, pos, rot, parent);
    if (!o) {
      Error(spec.line, "template '" + spec.instanceOf + "' could not be copied");
      return nullptr;
    }
    // Without a parent the engine decides which scene the copy lands in. One that landed in
    // another scene is destroyed again, so nothing stays behind there.
    if (!parent && o->scene() != &scene) {
      Error(spec.line, "a copy of template '" + spec.instanceOf +
                           "' can stand at the top of the scene being loaded only");
      engine_.Destroy(o);
      return nullptr;
    }
    // Values in data are local to the parent, as for every other object.
    o->transform.SetLocalPosition(pos);
    o->transform.SetLocalEulerAngles(rot);
  }
  o->name = spec.nameGiven ? spec.name : tmpl->name;
  if (spec.tag) o->tag = *spec.tag;
  if (spec.layer) o->SetLayer(*spec.layer);
  if (spec.scale) o->transform.SetLocalScale(*spec.scale);
  // Set in both directions, unlike in Fill: the template may itself be inactive, and active="true"
  // must be able to switch its copy on.
  if (spec.active) o->SetActive(*spec.active);
  return o;
}

void TreeBuilder::BuildComponent(const ComponentSpec& spec, GameObject& owner, GameObject* top,
                                 Scene& scene) {
  if (!spec.cls->create) {
    Error(spec.line, "class " + spec.cls->name + " cannot be created from data");
    return;
  }
  Component* c = owner.AddComponent(spec.cls->create());
  if (!c) {
    Error(spec.line, "component " + spec.cls->name + " could not be added");
    return;
  }
  if (!spec.enabled) c->SetEnabled(false);
  for (auto& f : spec.fields) {
    // Fields without a value are references. ResolveRefs picks up exactly those skipped here,
    // using the opposite test.
    if (!f.value) continue;
    if (!f.field->set || !f.field->set(*c, *f.value))
      Error(f.line, "field '" + f.field->name + "' of " + spec.cls->name + " refused its value");
  }
  if (spec.payload && spec.cls->loadData) {
    std::string err;
    // The payload's reader names its faults' lines from the file's own line index, built
    // once when the file was read, rather than counting the text again.
    XmlSourceScope lend(src_.doc, src_.text, &src_.Lines());
    if (!spec.cls->loadData(*c, spec.payload, err)) {
      // A line found in the message wins; with none (0 or less) the fault is placed at the
      // component's own line.
      int line = TakeLinePrefix(err);
      Error(line > 0 ? line : spec.line, spec.cls->name + ": " + (err.empty() ? "bad data" : err));
    }
  }
  // Runs after both the fields and the payload, so the checks see the final values. References are
  // still unset at this point, so a check cannot rely on them.
  CheckValues(spec, *c);
  // Queued even after a refused value or bad payload, so its references are still checked in the
  // same run.
  pending_.push_back({&spec, c, &owner, top, &scene});
}

// Each class of the chain checks its own values, at the line that sets the field.
void TreeBuilder::CheckValues(const ComponentSpec& spec, const Component& c) {
  for (const ClassInfo* cls = spec.cls; cls; cls = cls->base) {
    if (!cls->checkValues) continue;
    std::vector<ClassInfo::ValueFault> faults;
    cls->checkValues(c, faults);
    for (const auto& f : faults) {
      int line = spec.line;
      for (const auto& set : spec.fields)
        if (set.field->name == f.field) line = set.line;
      // The message names its field ("must be above 0" alone would not say which).
      const bool named = f.field.empty() || f.what.starts_with(f.field);
      Error(line, spec.cls->name + ": " + (named ? "" : f.field + " ") + f.what);
    }
  }
}

// Follows the path one segment at a time. From an object Arm below Root, "../Body/Hit" goes to
// Root, then to its child Body, then to Hit. Where siblings share a name, the first one is taken.
GameObject* TreeBuilder::Walk(const RefSpec& ref, const Pending& p) {
  const std::string& path = ref.target;
  auto fail = [&](const std::string& why) -> GameObject* {
    Error(ref.line, "reference '" + ref.text + "' does not resolve: " + why);
    return nullptr;
  };
  if (path == "/") {
    if (!p.top) return fail("a scene has no single top object");
    return p.top;
  }
  // The slash is part of the test, so an object named "..x" is still looked up from the top.
  bool relative =
      path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0;
  std::string_view rest = path;
  // "/Body" therefore means the same as "Body". Only one slash is dropped: "//Body" and "Body/"
  // both leave an empty segment and fail.
  if (!relative && !rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  GameObject* cur = relative ? p.owner : p.top;  // null: the scene's roots
  while (true) {
    auto slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    if (seg.empty()) return fail("empty name in the path");
    if (seg == ".") {
      if (!cur) return fail("'.' outside an object");
    } else if (seg == "..") {
      // In a template this keeps the path inside the tree. In a scene top is null, so ".." from a
      // root object leads to the list of roots: "../Door" finds the root Door, while ".." alone
      // ends on no object and fails below.
      if (!cur || cur == p.top) return fail("it climbs above the top");
      cur = cur->parent();
    } else {
      GameObject* next = nullptr;
      if (cur) {
        for (auto& ch : cur->children())
          if (ch->name == seg) {
            next = ch.get();
            break;
          }
      } else {
        for (auto& r : p.scene->roots())
          if (r->name == seg) {
            next = r.get();
            break;
          }
      }
      if (!next) return fail("no object '" + std::string(seg) + "'");
      cur = next;
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (!cur) return fail("it names no object");
  return cur;
}

// Null means the fault has been reported, so callers add no message of their own. A template
// reference yields the template's own object, not a copy.
Object* TreeBuilder::ResolveOne(const RefSpec& ref, const Pending& p) {
  GameObject* target = nullptr;
  if (ref.kind == RefSpec::Kind::Template) {
    target = templates_ ? templates_(ref.target) : nullptr;
    if (!target) {
      Error(ref.line, "unknown template '" + ref.target + "'");
      return nullptr;
    }
  } else {
    target = Walk(ref, p);
    if (!target) return nullptr;
  }
  if (!ref.component) return target;
  Component* c = target->GetComponent(*ref.component);
  if (!c) {
    Error(ref.line, "reference '" + ref.text + "' does not resolve: object '" + target->name +
                        "' has no " + ref.component->name);
    return nullptr;
  }
  return c;
}

void TreeBuilder::ResolveRefs() {
  std::vector<Pending> work;
  // Emptying the queue first means a later call handles only components built since.
  work.swap(pending_);
  for (auto& p : work) {
    for (auto& f : p.spec->fields) {
      if (f.value) continue;
      const FieldInfo& fi = *f.field;
      auto wrongType = [&](const RefSpec& r, Object* o) {
        bool isObject = dynamic_cast<GameObject*>(o) != nullptr;
        Error(r.line, "field '" + fi.name + "' of " + p.spec->cls->name + " cannot refer to '" +
                          r.text + "' (wrong type" +
                          (isObject ? "; name a component with ':Class')" : ")"));
      };
      if (fi.kind == FieldKind::Ref) {
        // A single reference that names nothing leaves the field as the class set it.
        if (f.refs.empty()) continue;
        Object* o = ResolveOne(f.refs.front(), p);
        // A null object was already reported by ResolveOne, so only a found object of the wrong
        // type is reported here.
        if (o && (!fi.setRef || !fi.setRef(*p.comp, o))) wrongType(f.refs.front(), o);
      } else {
        // Runs even when there are no refs, so the list ends empty instead of keeping entries the
        // component started with. A reference that fails below is left out and the rest are still
        // added.
        if (fi.setRef) fi.setRef(*p.comp, nullptr);  // clears the list
        for (auto& r : f.refs) {
          Object* o = ResolveOne(r, p);
          if (o && (!fi.addRef || !fi.addRef(*p.comp, o))) wrongType(r, o);
        }
      }
    }
  }
}

GameObject* CopyTreeForCheck(const GameObject& original, GameObject* parent, Scene& scene) {
  GameObject* o = parent ? parent->AddChild(original.name) : scene.CreateObject(original.name);
  o->tag = original.tag;
  o->SetLayer(original.layer());
  o->transform.SetLocalPosition(original.transform.localPosition());
  o->transform.SetLocalEulerAngles(original.transform.localEulerAngles());
  o->transform.SetLocalScale(original.transform.localScale());
  // Switched off before the components are added, in the same order as Fill.
  if (!original.activeSelf()) o->SetActive(false);
  for (auto& c : original.components()) o->AddComponent(c->CloneComponent());
  for (auto& ch : original.children()) CopyTreeForCheck(*ch, o, scene);
  return o;
}

// Names come out as often as they are used, duplicates included, and only those this tree mentions
// itself; templates that those refer to in turn are not followed.
void CollectTemplateNames(const ObjectSpec& spec, std::vector<std::string>& out) {
  if (!spec.instanceOf.empty()) out.push_back(spec.instanceOf);
  for (auto& c : spec.components)
    for (auto& f : c.fields)
      for (auto& r : f.refs)
        if (r.kind == RefSpec::Kind::Template) out.push_back(r.target);
  for (auto& ch : spec.children) CollectTemplateNames(ch, out);
}

}  // namespace sl
