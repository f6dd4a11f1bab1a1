// Builds object specs into real objects in two passes: first every object and component
// with its values and payload, then every reference, once all objects of the batch exist.
// A throwaway ("scratch") build checks a file completely without touching the game's scenes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

class Engine;
class GameObject;
class Scene;
class Component;

using TemplateLookup = std::function<GameObject*(const std::string& name)>;

// Object paths in references:
//   "a/b"     below the top of the tree: the template's root object, or a scene's roots
//   "/"       the template's root object itself
//   "."       the object holding the component; "./a" below it; ".." its parent ("../a")
// A ":Class" suffix picks that component (or a subclass) on the object found.
class TreeBuilder {
 public:
  // scratch: copies of templates for <instance> are made by hand (never through the
  // engine's Instantiate, which would make them live).
  TreeBuilder(Engine& engine, const SourceText& src, std::vector<std::string>& errors,
              TemplateLookup templates, bool scratch);

  // Builds a root in scene; in a template (isTemplateRoot) paths start at this object.
  GameObject* BuildRoot(const ObjectSpec& spec, Scene& scene, bool isTemplateRoot);
  // Second pass: sets every reference gathered by the builds so far.
  void ResolveRefs();
  std::size_t errorCount() const { return errors_.size() - startErrors_; }

 private:
  struct Pending {
    const ComponentSpec* spec;
    Component* comp;
    GameObject* owner;
    GameObject* top;  // null in a scene
    Scene* scene;
  };
  GameObject* Build(const ObjectSpec& spec, GameObject* parent, Scene& scene, GameObject* top);
  void Fill(const ObjectSpec& spec, GameObject& o, Scene& scene, GameObject* top);
  GameObject* BuildInstance(const ObjectSpec& spec, GameObject* parent, Scene& scene);
  void BuildComponent(const ComponentSpec& spec, GameObject& owner, GameObject* top, Scene& scene);
  void CheckValues(const ComponentSpec& spec, const Component& c);
  Object* ResolveOne(const RefSpec& ref, const Pending& p);
  GameObject* Walk(const RefSpec& ref, const Pending& p);
  void Error(int line, const std::string& what);

  Engine& engine_;
  const SourceText& src_;
  std::vector<std::string>& errors_;
  std::size_t startErrors_;
  TemplateLookup templates_;
  bool scratch_;
  std::vector<Pending> pending_;
};

// Copies a template tree by hand into scene (under parent when given): objects, values and
// components, nothing awoken. Used where a copy only needs to exist, for checking.
GameObject* CopyTreeForCheck(const GameObject& original, GameObject* parent, Scene& scene);

// Every template name a tree refers to (template references and instances).
void CollectTemplateNames(const ObjectSpec& spec, std::vector<std::string>& out);

}  // namespace sl
