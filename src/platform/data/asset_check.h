// --check-assets: reads and checks every data file under a folder, one line per problem.
// Files are sorted to checkers by their root element; later work adds checkers for its own
// kinds of file (fighters, catalogues) with RegisterAssetChecker.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

class Engine;
class GameObject;
class TemplateBatch;

struct AssetFile {
  std::string path;
  std::shared_ptr<SourceText> src;  // parsed; its document_element() is the root
};

struct AssetCheckContext {
  Engine& engine;
  std::string dir;
  // The folder's templates, checked on their own (by the template checker, which runs
  // first), for checkers of files that name templates.
  TemplateBatch& templates;
  // The layer names of the folder's physics settings, once read (else those in use).
  std::function<std::optional<int>(const std::string&)> layers;
  GameObject* FindTemplate(const std::string& name) const;
};

// Called once with every file whose root element is one of the checker's; appends one
// "file:line: what" per problem.
using AssetChecker = std::function<void(AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                                        std::vector<std::string>& problems)>;

// Lower order runs first (templates 0, scenes 10; others default to 50).
void RegisterAssetChecker(std::vector<std::string> rootElements, AssetChecker checker,
                          int order = 50);

// Adds a check of every file under a subfolder of the checked folder ("fighters"), whatever
// its root element; the files still go to their root's checker, which runs as usual.
void RegisterFolderChecker(std::string folder, AssetChecker checker, int order = 50);

// A file that must be there: its path under the checked folder and why it is needed.
struct RequiredFile {
  std::string path;
  std::string why;
};

// Checks every *.xml under dir, and that each required file is there as a plain file (a
// missing one, or a folder in its place, is a problem though no file is there to check);
// prints each problem and a closing count. Returns the exit status: 0 when every file is
// sound, 2 otherwise (also when dir cannot be read).
int CheckAssets(const std::string& dir, std::ostream& out,
                const std::vector<RequiredFile>& required = {});

}  // namespace sl
