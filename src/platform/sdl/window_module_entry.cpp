// The window module's one export, looked up by name when the game opens its window.
#include "platform/sdl/window.h"

extern "C" __attribute__((visibility("default"))) sl::WindowResult StrikelineRunWindowed(
    sl::Engine& engine, const sl::WindowOptions& options, const sl::WindowHooks& hooks,
    std::string& message) {
  return sl::RunWindowed(engine, options, hooks, message);
}
