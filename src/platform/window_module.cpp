/*
 * Finds the window module, checks its table and runs the game in its window. The calling thread
 * loops in the module's frame() while a second thread runs the host's RunGame. At the end the
 * game's thread is stopped and joined before the window closes, and an exception it threw is
 * rethrown to the caller last.
 */
#include "platform/window_module.h"

#include <exception>
#include <thread>

#include "platform/game_font.h"
#include "platform/module.h"
#include "platform/window_host.h"

namespace sl {

bool AcceptWindowModule(const SlWindowModule* module, const std::string& path, std::string& error) {
  // The version must match exactly, but a larger table passes. A null table is reported as version
  // 0.
  if (module && module->version == SL_WINDOW_SEAM_VERSION && module->size >= sizeof(SlWindowModule))
    return true;
  error = path + ": speaks version " + std::to_string(module ? module->version : 0) +
          " of the window seam, the game needs " + std::to_string(SL_WINDOW_SEAM_VERSION) +
          " (a module from another build?)";
  return false;
}

const SlWindowModule* WindowModule(std::string& error) {
#ifdef STRIKELINE_STATIC_WINDOW
  const SlWindowModule* module = StrikelineWindowModule();
  const std::string path = "the built-in window";
#else
  const std::string path = ModulePath(kWindowModuleFile);
  auto entry = reinterpret_cast<SlWindowModuleEntry>(
      ModuleEntry(kWindowModuleFile, kWindowModuleEntry, error));
  if (!entry) return nullptr;
  const SlWindowModule* module = entry();
#endif
  return AcceptWindowModule(module, path, error) ? module : nullptr;
}

WindowResult OpenWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                        std::string& message) {
  std::string error;
  const SlWindowModule* module = WindowModule(error);
  if (!module) {
    message = "the window module " + error;
    return WindowResult::Failed;
  }
  // Declared before the thread's guard, so it is destroyed after the thread has been joined.
  WindowHost host(engine, options, hooks, WindowHost::Threads::Two);
  const WindowResult opened = host.Open(*module, message);
  if (opened != WindowResult::Closed) return opened;
  host.HandOverToGameThread();
  std::exception_ptr gameFault;
  // Ends with the window however it leaves: closing first, then waiting for the game.
  struct GameThread {
    WindowHost& host;
    std::thread thread;
    ~GameThread() {
      host.handover().Stop();
      if (thread.joinable()) thread.join();
    }
  } game{host, std::thread([&] {
           try {
             host.RunGame();
           } catch (...) {
             // An exception leaving a thread's function would end the process, so it is carried
             // over to the caller.
             gameFault = std::current_exception();
           }
           // Reached after a fault too, so TakeFrame can answer SL_TAKE_ENDED.
           host.handover().EndGame();
         })};
  while (module->frame()) {
  }
  host.handover().Stop();
  // Close runs leftover actions on this thread, so the game's must have finished; gameFault is
  // also readable only from here.
  game.thread.join();
  host.Close();
  if (gameFault) std::rethrow_exception(gameFault);
  return WindowResult::Closed;
}

}  // namespace sl
