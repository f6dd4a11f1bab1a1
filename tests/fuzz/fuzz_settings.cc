// The settings reader from arbitrary bytes: it never crashes, and a text it accepts has
// every address the menu opens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  auto settings = sl::GameSettings::Parse(text, "fuzz", faults);
  if (settings.has_value() == !faults.empty()) std::abort();
  if (settings &&
      (settings->DeveloperPageAddress().empty() || settings->SocialPageAddress().empty() ||
       settings->Get(sl::GameSettings::kPackageIdentifier).empty()))
    std::abort();
  return 0;
}
