// Catalogue text from arbitrary bytes: the readers and the start-up check never crash, and
// the check passes only text the readers can read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ai/ai_info.h"
#include "match/catalogue_check.h"
#include "progress/char_price_info.h"
#include "progress/skill_status_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto prices = sl::CharPriceInfo::LoadFromText(text, error);
  auto cooldowns = sl::SkillStatusInfo::LoadFromText(text, error);
  auto tuning = sl::AiInfoContainer::LoadFromText(text, error);
  if (tuning) sl::AiInfoContainer::LoadFromText(tuning->ToXml(), error);

  if (sl::CatalogueTextFaults("charpriceinfo", "fuzz", text).empty() &&
      (!prices || prices->charPrices.size() < std::size_t(sl::kRosterFighterCount)))
    std::abort();
  if (sl::CatalogueTextFaults("skillinfo", "fuzz", text).empty() &&
      (!cooldowns || cooldowns->skillCooldown.size() < 6))
    std::abort();
  if (sl::CatalogueTextFaults("characterInfo", "fuzz", text).empty() && !tuning) std::abort();
  return 0;
}
