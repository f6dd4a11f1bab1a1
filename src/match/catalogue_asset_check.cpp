// Makes --check-assets know the catalogue files: the four catalogues are checked as the game
// checks them at start-up, and any other file with a catalogue root is reported.
#include <filesystem>

#include "ai/ai_info.h"
#include "ai/ai_level.h"
#include "match/catalogue_check.h"
#include "platform/data/asset_check.h"
#include "platform/resources.h"
#include "progress/char_price_info.h"
#include "progress/skill_status_info.h"

namespace sl {
namespace {

bool SameFile(const std::string& a, const std::string& b) {
  // The error_code form returns false for a path that does not exist, where the other form would
  // throw.
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

void CheckCatalogueFiles(AssetCheckContext& ctx, const std::vector<AssetFile>& files,
                         std::vector<std::string>& problems) {
  std::vector<std::string> known;
  {
    // PathOf answers for the current resources root, so the root points at the checked folder
    // while the names are resolved, and the previous one is put back before anything else runs.
    const std::string previous = Resources::Root();
    Resources::SetRoot(ctx.dir);
    for (const std::string& name : CatalogueNames()) known.push_back(Resources::PathOf(name));
    Resources::SetRoot(previous);
  }
  for (const AssetFile& file : files) {
    bool isCatalogue = false;
    // Paths are compared as files on disk, so two spellings of one path still match.
    for (const std::string& path : known) isCatalogue = isCatalogue || SameFile(file.path, path);
    if (!isCatalogue) {
      problems.push_back(file.src->At(file.src->doc.document_element()) + ": <" +
                         file.src->doc.document_element().name() +
                         "> belongs in one of the catalogues skillinfo, charpriceinfo, "
                         "characterInfo, characterInfo_Team, aiLevels");
    }
  }
  // This runs even when files is empty, so a catalogue that is absent from the folder is reported
  // too. The call switches and restores the root itself.
  for (std::string& fault : CatalogueFaultsUnder(ctx.dir)) problems.push_back(std::move(fault));
}

// The initialiser exists for its side effect: it registers the checker during static
// initialisation, and the stored value is not read.
const bool registered = [] {
  RegisterAssetChecker(
      {SkillStatusInfo::kRoot, CharPriceInfo::kRoot, AiInfoContainer::kRoot, AiLevels::kRoot},
      CheckCatalogueFiles);
  return true;
}();

}  // namespace
}  // namespace sl
