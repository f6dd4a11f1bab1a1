/*
 * Finds the window module's entry by name at run time and passes the call on, turning a failed
 * lookup into a Failed result with a message.
 */
#include "platform/window_module.h"

#include "platform/module.h"

namespace sl {

WindowResult OpenWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                        std::string& message) {
  std::string error;
  // The cast checks nothing: the exported function must have exactly the RunWindowedEntry
  // signature.
  auto run =
      reinterpret_cast<RunWindowedEntry>(ModuleEntry(kWindowModuleFile, kWindowModuleEntry, error));
  if (!run) {
    message = "the window module " + error;
    return WindowResult::Failed;
  }
  return run(engine, options, hooks, message);
}

}  // namespace sl
