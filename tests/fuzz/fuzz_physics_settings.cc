// Physics settings from arbitrary bytes: a located error or sound settings, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/layers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  sl::PhysicsSettings settings;
  std::string error;
  if (sl::ParsePhysicsSettings(text, "fuzz.xml", settings, error)) {
    for (int a = -1; a <= sl::kMaxLayers; ++a) {
      settings.LayerToName(a);
      for (int b = -1; b <= sl::kMaxLayers; ++b) settings.CanTouch(a, b);
    }
  } else if (error.rfind("fuzz.xml", 0) != 0) {
    __builtin_trap();  // every fault names the file
  }
  return 0;
}
