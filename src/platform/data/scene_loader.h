// Scenes from data files.
//
// Format:
//   <scene name="Battle">
//     <value name="gravity" kind="vec3" value="0 -20"/>     scene-level values, typed by kind
//     <object name="Spawner"> ... </object>                   objects as in templates
//     <instance template="Stage" name="Stage" position="0 -1"/>   a copy of a template
//   </scene>
// References (ref=) are paths from the scene's roots ("Canvas/HealthBar:Slider") or, with a
// leading "." or "..", from the object holding the component. template= names a template.
// An <instance> may also stand inside an <object>; it takes name, tag, layer, active,
// position, rotation and scale, and holds nothing.
// Value kinds: int, float, bool, string, vec3, intList, floatList, stringList.
//
// A scene file is read and checked completely when it is registered; the registered builder
// then builds it (every object and reference first, then the Awake calls) on each load.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/object_spec.h"
#include "platform/data/tree_builder.h"

namespace sl {

class Engine;
class Scene;

class SceneValues {
 public:
  const FieldValue* Find(const std::string& name) const;
  // The value when present and of type T, else fallback.
  template <class T>
  T Get(const std::string& name, T fallback) const {
    const FieldValue* v = Find(name);
    const T* t = v ? std::get_if<T>(v) : nullptr;
    return t ? *t : fallback;
  }
  void Set(const std::string& name, FieldValue v) { values_[name] = std::move(v); }
  const std::map<std::string, FieldValue>& all() const { return values_; }

 private:
  std::map<std::string, FieldValue> values_;
};

struct SceneData {
  std::shared_ptr<SourceText> src;
  std::string name;
  SceneValues values;
  std::vector<ObjectSpec> roots;
};

// Reads a scene file (classes, fields and values checked; references not yet).
std::shared_ptr<SceneData> ParseSceneText(std::string text, const std::string& fileName,
                                          std::vector<std::string>& errors);
std::shared_ptr<SceneData> ParseSceneFile(const std::string& path,
                                          std::vector<std::string>& errors);
// Builds the scene into a throwaway scene to check every reference and payload, and (unless
// told otherwise, for a run that draws nothing) that every text fits its box.
bool CheckScene(Engine& engine, const SceneData& data, const TemplateLookup& templates,
                std::vector<std::string>& errors, bool checkTexts = true);
// The text check of CheckScene on a scene built from data already (for a caller that checks
// more on the same build).
void CheckSceneTexts(const SceneData& data, const Scene& built, std::vector<std::string>& errors);
// Builds the scene's objects into scene, inside one build batch.
bool BuildSceneFrom(Engine& engine, const SceneData& data, Scene& scene,
                    std::vector<std::string>& errors);

// Reads and checks the file now (templates it uses must be loaded already) and registers a
// builder for buildIndex. False, with the faults, when the file is bad; nothing is registered.
bool RegisterSceneFromFile(Engine& engine, int buildIndex, const std::string& path,
                           std::vector<std::string>& errors, bool checkTexts = true);
// The same for a scene file read already.
bool RegisterSceneData(Engine& engine, int buildIndex, std::shared_ptr<const SceneData> data,
                       std::vector<std::string>& errors, bool checkTexts = true);
// The same for a scene its caller has checked as CheckScene does.
void RegisterCheckedScene(Engine& engine, int buildIndex, std::shared_ptr<const SceneData> data);
// Scene-level values of a registered scene, by scene name; null when none is registered.
const SceneValues* FindSceneValues(const std::string& sceneName);

}  // namespace sl
