#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <memory>

#include "platform/window_host.h"

namespace sl {

namespace {

WindowHost* g_host = nullptr;  // lives as long as the page

void Frame() {
  if (!g_host || g_host->Frame()) return;
  // The game's own quit button: saved, then the page says the game has ended.
  g_host->Close();
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.strikelineEnded) Module.strikelineEnded();
  });
}

}  // namespace

bool StartBrowserLoop(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                      std::string& message) {
  std::string error;
  const SlWindowModule* module = WindowModule(error);
  if (!module) {
    message = "the window " + error;
    return false;
  }
  WindowHooks started = hooks;
  started.onStarted = [onStarted = hooks.onStarted] {
    if (onStarted) onStarted();
    EM_ASM({
      if (Module.strikelineStarted) Module.strikelineStarted();
    });
  };
  auto host = std::make_unique<WindowHost>(engine, options, started, WindowHost::Threads::One);
  if (host->Open(*module, message) != WindowResult::Closed) return false;
  g_host = host.release();
  // The browser calls Frame before each paint; this call returns to it at once.
  emscripten_set_main_loop(Frame, 0, 0);
  return true;
}

}  // namespace sl
