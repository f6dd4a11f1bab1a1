// Templates from data files into the engine's template scene.
//
// Format (see assets/README-data.md for the whole of it):
//   <template name="Fireball" tag="Skill" layer="PlayerUsingSkill" position="0 0 0">
//     <component class="SkillMove" enabled="true" speed="6">       attribute form of fields
//       <field name="damage" value="12.5"/>                         scalar or list value
//       <field name="frames" value="1 2 3"/>  or  <item value=".."/> children
//       <field name="hitBox" ref="Body:BoxCollider2D"/>             object or component inside
//       <field name="self" ref=".:Animator"/>                       on the holding object
//       <field name="explosion" template="Explosion"/>              another template
//       ...anything else is handed to the class's loadData hook...
//     </component>
//     <object name="Body" rotation="0 180 0"> ... </object>         children, nested
//   </template>
// A file holds one <template> or a <templates> root with several. The template's root object
// takes the template's name. Paths in ref= are described in tree_builder.h.
//
// Loading is all or nothing per template: every file of a batch is read and checked, then
// only the templates without a fault (and whose referred templates have none) are built.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

class Engine;
class Scene;
class GameObject;

// The template named so in a template scene (a root object of that name), or null.
GameObject* FindTemplateIn(const Scene& templates, const std::string& name);

class TemplateBatch {
 public:
  // standalone: the batch neither uses nor collides with templates loaded before (checking a
  // folder on its own).
  explicit TemplateBatch(Engine& engine, bool standalone = false);
  ~TemplateBatch();
  TemplateBatch(const TemplateBatch&) = delete;
  TemplateBatch& operator=(const TemplateBatch&) = delete;

  // WhenReferred: the file's templates are checked and built only when a template that is
  // built refers to them (a match builds the skills its own fighters cast, no others).
  enum class Build { Always, WhenReferred };
  void AddFile(const std::string& path, Build build = Build::Always);
  void AddText(std::string text, const std::string& fileName);
  void AddFolder(const std::string& dir, Build build = Build::Always);  // every *.xml below it
  // Some files of a folder: the folder's checks see only these (FolderSources).
  void AddFolderFiles(const std::string& dir, const std::vector<std::string>& files);
  // An empty object of that name standing for a template this run leaves out (a fighter not
  // in the match), so that the lists naming every template still resolve.
  void AddStandIn(const std::string& name);
  // Stand-ins for every template the file at path defines, placed at their lines there, so
  // that a name defined again elsewhere is refused as if the file were loaded. Returns the
  // names.
  std::vector<std::string> AddStandInsOf(const std::string& path);

  // Builds every template into a throwaway scene and checks all of it. Returns true when
  // there is no fault; each fault is one "file:line: what" in errors.
  bool Check(std::vector<std::string>& errors);
  // Check (unless the last one was clean and nothing was added since), then builds the sound
  // templates into the engine's template scene.
  bool Load(std::vector<std::string>& errors);

  // After Check: the checked copy of a template of this batch, else one already loaded.
  GameObject* FindChecked(const std::string& name) const;
  // The files read by AddFolder(dir), in its order (those that did not parse are left out):
  // the folder checks read them from here instead of from the disk again. Null when no such
  // folder was added.
  const std::vector<std::shared_ptr<SourceText>>* FolderSources(const std::string& dir) const;
  std::size_t fileCount() const { return files_; }

 private:
  struct Entry;
  void AddSource(std::shared_ptr<SourceText> src, Build build);
  GameObject* Lookup(const std::string& name, bool checked) const;

  Engine& engine_;
  std::vector<std::string> readErrors_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::pair<std::string, std::vector<std::shared_ptr<SourceText>>>> folders_;
  std::vector<std::shared_ptr<SourceText>>* reading_ = nullptr;  // the folder being added
  std::unique_ptr<Scene> scratch_;
  std::size_t files_ = 0;
  bool standalone_ = false;
  bool cleanCheck_ = false;  // the last Check found no fault, and nothing was added since
};

// Short forms: load one file, every file of a folder, or a text (tests, fuzzing).
bool LoadTemplateFile(Engine& engine, const std::string& path, std::vector<std::string>& errors);
bool LoadTemplateFolder(Engine& engine, const std::string& dir, std::vector<std::string>& errors);
bool LoadTemplatesFromText(Engine& engine, const std::string& text, const std::string& fileName,
                           std::vector<std::string>& errors);

}  // namespace sl
