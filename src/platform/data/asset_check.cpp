/*
 * Runs the checks over a folder of XML data and prints what they find. CheckAssets reads the
 * files, groups them by root element and hands the groups to the registered checkers in order, all
 * sharing one AssetCheckContext and one list of problems. The order carries data forward: physics
 * settings supply the layer names, templates fill the batch, and scenes look templates up in it.
 * Checkers must be registered before CheckAssets runs, as it works on a copy of their list.
 */
#include "platform/data/asset_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/layers.h"

namespace sl {

namespace {

struct CheckerEntry {
  std::vector<std::string> roots;
  AssetChecker check;
  int order;
  int seq;
  std::string folder = {};  // a folder checker: every file under it, claimed or not
};

// The folder's physics settings name its layers: templates and scenes are read with them.
void CheckPhysics(AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                  std::vector<std::string>& problems) {
  for (auto& f : files) {
    auto settings = std::make_shared<PhysicsSettings>();
    std::string error;
    if (!ParsePhysicsSettings(f.src->text, f.path, *settings, error)) {
      problems.push_back(error);
      continue;
    }
    // The lambda holds the settings by shared_ptr because it outlives this loop, in ctx and in the
    // resolver. With several physics files the last one that parses wins.
    ctx.layers = [settings](const std::string& name) -> std::optional<int> {
      int layer = settings->NameToLayer(name);
      return layer >= 0 ? std::optional<int>(layer) : std::nullopt;
    };
    SetLayerResolver(ctx.layers);
  }
}

void CheckTemplates(AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                    std::vector<std::string>& problems) {
  for (auto& f : files) ctx.templates.AddText(f.src->text, f.path);
  ctx.templates.Check(problems);
}

void CheckScenes(AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                 std::vector<std::string>& problems) {
  auto lookup = [&ctx](const std::string& n) { return ctx.FindTemplate(n); };
  for (auto& f : files)
    if (auto data = ParseSceneText(f.src->text, f.path, problems))
      CheckScene(ctx.engine, *data, lookup, problems);
}

std::vector<CheckerEntry>& Checkers() {
  // A function-local static is made on first use, so other files can register during static
  // initialisation. seq 0 to 2 matches the positions here, and the next entry gets list.size(),
  // which is 3.
  static std::vector<CheckerEntry> list = {
      {{"physics"}, CheckPhysics, -10, 0},
      {{"template", "templates"}, CheckTemplates, 0, 1},
      {{"scene"}, CheckScenes, 10, 2},
  };
  return list;
}

// A file the game cannot start without: missing, or something else in its place.
void CheckRequiredFiles(const std::string& dir, const std::vector<RequiredFile>& required,
                        std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  for (const RequiredFile& f : required) {
    const fs::path path = fs::path(dir) / f.path;
    std::error_code ec;
    // status follows links, so a link to a plain file passes. Errors go to ec instead of being
    // thrown.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_regular_file(status)) continue;
    if (fs::is_directory(status))
      problems.push_back(path.string() + ": is a folder, not a file (" + f.why + ")");
    else if (!fs::exists(status))
      problems.push_back(path.string() + ": missing (" + f.why + ")");
    else
      problems.push_back(path.string() + ": is not a plain file (" + f.why + ")");
  }
}

}  // namespace

GameObject* AssetCheckContext::FindTemplate(const std::string& name) const {
  return templates.FindChecked(name);
}

void RegisterAssetChecker(std::vector<std::string> rootElements, AssetChecker checker, int order) {
  auto& list = Checkers();
  int seq = static_cast<int>(list.size());
  list.push_back({std::move(rootElements), std::move(checker), order, seq});
}

void RegisterFolderChecker(std::string folder, AssetChecker checker, int order) {
  auto& list = Checkers();
  int seq = static_cast<int>(list.size());
  list.push_back({{}, std::move(checker), order, seq, std::move(folder)});
}

int CheckAssets(const std::string& dir, std::ostream& out,
                const std::vector<RequiredFile>& required) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    out << dir << ": cannot be read (not a folder)\n";
    out << "1 problem in 0 files\n";
    return 2;
  }
  std::optional<Engine> own;
  // An engine already running is used. own is declared ahead of the template batch, which refers
  // to the engine, so that it is destroyed after it.
  if (!Engine::HasCurrent()) own.emplace();
  Engine& engine = own ? *own : Engine::Current();

  std::vector<std::string> problems;
  CheckRequiredFiles(dir, required, problems);
  std::vector<std::string> paths = ListXmlFiles(dir);
  std::map<std::string, std::vector<AssetFile>> byRoot;
  for (auto& p : paths) {
    if (auto src = ReadSource(p, problems)) {
      std::string root = src->doc.document_element().name();
      byRoot[root].push_back({p, std::move(src)});
    }
  }

  auto list = Checkers();
  std::sort(list.begin(), list.end(), [](const CheckerEntry& a, const CheckerEntry& b) {
    // seq breaks ties in registration order, since std::sort does not keep equal entries in place.
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  TemplateBatch templates(engine, true);
  AssetCheckContext ctx{engine, dir, templates, {}};
  // The folder's own physics settings may stand in for the layer names while it is checked.
  struct RestoreLayers {
    LayerResolver saved = SetLayerResolver({});
    ~RestoreLayers() { SetLayerResolver(std::move(saved)); }
  } restoreLayers;
  // Fetching the resolver above left it empty, so a copy goes back for use until the folder's
  // settings replace it; saved itself is kept for the destructor.
  SetLayerResolver(restoreLayers.saved);
  std::map<std::string, bool> claimed;
  for (auto& c : list) {
    std::vector<AssetFile> files;
    if (!c.folder.empty()) {
      std::filesystem::path base = std::filesystem::path(dir).lexically_normal();
      // "data/" has no filename part and becomes "data", the same base as without the slash.
      if (!base.has_filename()) base = base.parent_path();
      for (auto& [root, rootFiles] : byRoot)
        for (auto& f : rootFiles) {
          auto rel = std::filesystem::path(f.path).lexically_normal().lexically_relative(base);
          // With base "data", the file "data/fighters/a.xml" gives "fighters/a.xml", and its first
          // part is compared. claimed is left alone, so the root's own checker still gets the
          // file.
          if (!rel.empty() && *rel.begin() == c.folder) files.push_back(f);
        }
    }
    for (auto& r : c.roots) {
      auto it = byRoot.find(r);
      // The first checker in order takes a root; a later one naming the same root gets none of its
      // files this way.
      if (it == byRoot.end() || claimed[r]) continue;
      claimed[r] = true;
      files.insert(files.end(), it->second.begin(), it->second.end());
    }
    std::sort(files.begin(), files.end(),
              [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
    if (!files.empty()) c.check(ctx, files, problems);
  }
  for (auto& [root, files] : byRoot) {
    // Folder checkers do not count here: a file one of them saw is still reported when no checker
    // names its root.
    if (claimed[root]) continue;
    for (auto& f : files)
      problems.push_back(f.src->At(f.src->doc.document_element()) + ": no checker knows <" + root +
                         "> files");
  }

  for (auto& p : problems) out << p << "\n";
  // The file count covers every path listed, including files that could not be read.
  out << problems.size() << (problems.size() == 1 ? " problem in " : " problems in ")
      << paths.size() << (paths.size() == 1 ? " file\n" : " files\n");
  return problems.empty() ? 0 : 2;
}

}  // namespace sl
