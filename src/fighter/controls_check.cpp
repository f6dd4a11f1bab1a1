// --check-assets for the HUD and touch-control files: every button's wired call names an
// operation its target has, so a misspelt binding is a fault and not a dead button; every
// text fits its box.
#include <pugixml.hpp>

#include "platform/data/asset_check.h"
#include "platform/widgets.h"

namespace sl {
namespace {

void CheckTemplateWiring(AssetCheckContext& ctx, const AssetFile& file, const pugi::xml_node& node,
                         std::vector<std::string>& problems) {
  const std::string name = node.attribute("name").as_string();
  const GameObject* tmpl = ctx.FindTemplate(name);
  if (!tmpl) return;  // the template checker has reported why it did not load
  std::vector<std::string> found;
  CheckWidgetWiring(*tmpl, found);
  CheckTextFit(*tmpl, found);
  for (const std::string& what : found)
    problems.push_back(file.src->At(node) + ": template \"" + name + "\": " + what);
}

const bool registered = [] {
  RegisterFolderChecker(
      "ui",
      [](AssetCheckContext& ctx, const std::vector<AssetFile>& files,
         std::vector<std::string>& problems) {
        for (const AssetFile& f : files) {
          const pugi::xml_node root = f.src->doc.document_element();
          if (std::string(root.name()) == "template") CheckTemplateWiring(ctx, f, root, problems);
          for (const pugi::xml_node& t : root.children("template"))
            CheckTemplateWiring(ctx, f, t, problems);
        }
      },
      60);
  return true;
}();

}  // namespace
}  // namespace sl
