// Recorded input and widget call texts from arbitrary bytes: the readers never crash, what
// they accept writes back to the same thing, and an accepted recording plays without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/input_file.h"
#include "platform/ui/wiring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;

  if (auto call = sl::ParseWiredCall(text, error)) {
    auto again = sl::ParseWiredCall(sl::FormatWiredCall(*call), error);
    if (!again || !(*again == *call)) std::abort();
  }

  sl::InputRecording rec;
  if (!sl::ParseInput(text, "fuzz", rec, error)) return 0;
  sl::InputRecording back;
  if (!sl::ParseInput(sl::SerializeInput(rec), "fuzz", back, error) || !(back == rec))
    std::abort();
  sl::Input input;
  input.Play(rec);
  // Bounded: a recording may stamp its events far in the future.
  for (int tick = 0; tick < 256 && input.playing(); ++tick) input.BeginTick();
  return 0;
}
