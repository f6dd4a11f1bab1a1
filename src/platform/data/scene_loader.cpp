/*
 * Turns scene XML into a SceneData and registers a builder that makes the scene from it on each
 * load. Parsing yields null if it added any message. Checking then runs the same build path as a
 * real load, but into a temporary scene, so references are tried before anything is registered.
 * The parsed data is shared by a name-keyed map, which answers value lookups, and the builder, so
 * a load reads no XML. Templates have to be loaded before a scene that uses them is checked.
 */
#include "platform/data/scene_loader.h"

#include <filesystem>

#include "platform/data/object_spec_parser.h"
#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/data/value_parse.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace sl {

const FieldValue* SceneValues::Find(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

namespace {

// One map for the whole process, keyed by scene name rather than build index or engine. A second
// scene of the same name replaces the first one's entry.
std::map<std::string, std::shared_ptr<const SceneData>>& Registered() {
  static std::map<std::string, std::shared_ptr<const SceneData>> m;
  return m;
}

std::optional<FieldKind> ValueKindNamed(std::string_view n) {
  static const std::pair<const char*, FieldKind> kinds[] = {{"int", FieldKind::Int},
                                                            {"float", FieldKind::Float},
                                                            {"bool", FieldKind::Bool},
                                                            {"string", FieldKind::String},
                                                            {"vec3", FieldKind::Vec3},
                                                            {"intList", FieldKind::IntList},
                                                            {"floatList", FieldKind::FloatList},
                                                            {"stringList", FieldKind::StringList}};
  for (auto& [name, kind] : kinds)
    if (n == name) return kind;
  return std::nullopt;
}

void ParseValue(SpecParser& parser, const pugi::xml_node& el, SceneData& out) {
  auto name = el.attribute("name"), kind = el.attribute("kind"), value = el.attribute("value");
  for (auto a : el.attributes()) {
    std::string_view n = a.name();
    if (n != "name" && n != "kind" && n != "value")
      return parser.Error(el, "unknown attribute '" + std::string(n) + "' on <value>");
  }
  // Tests that the attributes are present, not that they hold text: value="" gets past here and is
  // left to ParseFieldValue.
  if (!name || !value) return parser.Error(el, "<value> needs name=\"...\" and value=\"...\"");
  // A missing kind means string, but kind="" is present and so fails the lookup as an unknown
  // kind.
  std::optional<FieldKind> k = kind ? ValueKindNamed(kind.value()) : FieldKind::String;
  if (!k) return parser.Error(el, std::string("unknown value kind '") + kind.value() + "'");
  if (out.values.Find(name.value()))
    return parser.Error(el, std::string("value '") + name.value() + "' given twice");
  std::string err;
  auto v = ParseFieldValue(*k, value.value(), err);
  if (!v) return parser.Error(el, std::string("value '") + name.value() + "': " + err);
  out.values.Set(name.value(), std::move(*v));
}

}  // namespace

namespace {

std::shared_ptr<SceneData> ParseSceneSource(std::shared_ptr<SourceText> src,
                                            std::vector<std::string>& errors) {
  auto data = std::make_shared<SceneData>();
  data->src = src;
  // The file's stem is the default name, so scenes/Battle.xml gives "Battle" until a name
  // attribute replaces it.
  data->name = std::filesystem::path(src->path).stem().string();
  // The list may already hold messages from other files, so success is judged by growth from here,
  // not by emptiness.
  std::size_t before = errors.size();
  SpecRules rules;
  rules.allowInstances = true;
  SpecParser parser(*src, errors, rules);
  pugi::xml_node root = src->doc.document_element();
  // With no root element the node is null and its name empty, so this one test catches both cases
  // and the message tells them apart.
  if (std::string_view(root.name()) != "scene") {
    parser.Error(root,
                 root ? std::string("wrong root <") + root.name() + ">: a scene file holds <scene>"
                      : std::string("no root element"));
    return nullptr;
  }
  for (auto a : root.attributes()) {
    if (std::string_view(a.name()) == "name")
      data->name = a.value();
    else
      parser.Error(root, "unknown attribute '" + std::string(a.name()) + "' on <scene>");
  }
  for (auto c : root.children()) {
    std::string_view n = c.name();
    // Whitespace between elements is let through and other text is an error; neither goes on to
    // the tag checks below.
    if (c.type() != pugi::node_element) {
      if (std::string_view(c.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
        parser.Error(c, "unexpected text in <scene>");
      continue;
    }
    if (n == "value") {
      ParseValue(parser, c, *data);
    } else if (n == "object" || n == "instance") {
      ObjectSpec spec;
      bool ok = n == "object" ? parser.ParseObject(c, spec) : parser.ParseInstance(c, spec);
      // A spec that failed is dropped, but the loop goes on so that the remaining elements get
      // their faults reported too.
      if (ok) data->roots.push_back(std::move(spec));
    } else {
      parser.Error(c, "unexpected <" + std::string(n) +
                          "> in <scene> (expected <value>, <object> or <instance>)");
    }
  }
  return errors.size() == before ? data : nullptr;
}

// Builds every root, then every reference; errors name the file and line.
void BuildRoots(Engine& engine, const SceneData& data, Scene& scene, const TemplateLookup& lookup,
                bool scratch, std::vector<std::string>& errors) {
  TreeBuilder builder(engine, *data.src, errors, lookup, scratch);
  for (auto& r : data.roots) builder.BuildRoot(r, scene, false);
  // Has to follow the whole loop: a reference in the first root may name an object in the last
  // one, which doesn't exist until then.
  builder.ResolveRefs();
}

}  // namespace

std::shared_ptr<SceneData> ParseSceneText(std::string text, const std::string& fileName,
                                          std::vector<std::string>& errors) {
  auto src = ParseSource(std::move(text), fileName, errors);
  return src ? ParseSceneSource(std::move(src), errors) : nullptr;
}

std::shared_ptr<SceneData> ParseSceneFile(const std::string& path,
                                          std::vector<std::string>& errors) {
  auto src = ReadSource(path, errors);
  return src ? ParseSceneSource(std::move(src), errors) : nullptr;
}

bool CheckScene(Engine& engine, const SceneData& data, const TemplateLookup& templates,
                std::vector<std::string>& errors, bool checkTexts) {
  std::size_t before = errors.size();
  Scene scratch("checking " + data.name, -1, Scene::Kind::Templates);
  BuildRoots(engine, data, scratch, templates, true, errors);
  if (checkTexts) CheckSceneTexts(data, scratch, errors);
  return errors.size() == before;
}

void CheckSceneTexts(const SceneData& data, const Scene& built, std::vector<std::string>& errors) {
  std::vector<std::string> texts;
  for (auto& root : built.roots()) CheckTextFit(*root, texts);
  for (const std::string& t : texts) errors.push_back(data.src->path + ": " + t);
}

bool BuildSceneFrom(Engine& engine, const SceneData& data, Scene& scene,
                    std::vector<std::string>& errors) {
  std::size_t before = errors.size();
  // Templates are looked up during the build, so a load uses what the engine holds then, not what
  // it held at registration.
  auto lookup = [&engine](const std::string& n) { return FindTemplateIn(engine.templates(), n); };
  engine.BeginBuild();
  // The Awake calls come after all objects and references, so both have to be finished before
  // EndBuild.
  BuildRoots(engine, data, scene, lookup, false, errors);
  engine.EndBuild();
  return errors.size() == before;
}

bool RegisterSceneFromFile(Engine& engine, int buildIndex, const std::string& path,
                           std::vector<std::string>& errors, bool checkTexts) {
  std::shared_ptr<const SceneData> data = ParseSceneFile(path, errors);
  if (!data) return false;
  return RegisterSceneData(engine, buildIndex, std::move(data), errors, checkTexts);
}

bool RegisterSceneData(Engine& engine, int buildIndex, std::shared_ptr<const SceneData> data,
                       std::vector<std::string>& errors, bool checkTexts) {
  std::size_t before = errors.size();
  if (!data) return false;
  auto lookup = [&engine](const std::string& n) { return FindTemplateIn(engine.templates(), n); };
  // Registration comes last so that a scene that fails its check leaves both the map and the
  // engine's registration as they were.
  if (!CheckScene(engine, *data, lookup, errors, checkTexts)) return false;
  RegisterCheckedScene(engine, buildIndex, std::move(data));
  return errors.size() == before;
}

void RegisterCheckedScene(Engine& engine, int buildIndex, std::shared_ptr<const SceneData> data) {
  Registered()[data->name] = data;
  // The lambda shares ownership of data, so it can still build after the map entry is replaced. It
  // holds engine by reference only, so the engine has to outlive it.
  engine.RegisterScene(buildIndex, data->name, [&engine, data](Scene& scene) {
    std::vector<std::string> faults;
    BuildSceneFrom(engine, *data, scene, faults);
    // Checked at registration; a fault here means a template changed since.
    for (auto& f : faults) Log::Error(f);
  });
}

// The pointer leads into the data the map holds, not a copy. Registering the same name again can
// release that data, so fetch it anew afterwards.
const SceneValues* FindSceneValues(const std::string& sceneName) {
  auto it = Registered().find(sceneName);
  return it == Registered().end() ? nullptr : &it->second->values;
}

}  // namespace sl
