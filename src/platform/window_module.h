// The window's options, hooks and outcome, and the call that runs the windowed game inside
// the window module (platform/sdl, built on its own with SDL): a run without a window never
// loads SDL's libraries.
#pragma once
#include <functional>
#include <string>

namespace sl {

class Engine;

struct WindowOptions {
  std::string title = "Strikeline";
  int width = 1280, height = 720;  // the window's first size, in points
  // Saves the window's picture once this much game time has passed (a check under Xvfb).
  std::string screenshotFile;
  double screenshotAtSeconds = 1;
  bool quitAfterScreenshot = true;  // a run asked for a picture closes once it is taken
  double quitAfterSeconds = 0;      // above 0: closes by itself after that much game time
};

// Calls the game makes at the window's moments; each may be empty. All run on the engine's
// thread, in order with the input events, before its next tick.
struct WindowHooks {
  std::function<void()> onStarted;     // window and audio ready: load the first scene here
  std::function<void()> onFocusLost;   // the window lost focus (pause a running match)
  std::function<void()> onBackground;  // minimised or sent to the background (flush the store)
  std::function<void()> onQuit;        // closing, after the last tick (flush the store)
};

enum class WindowResult {
  Closed,     // the player closed the window (or quitAfterSeconds passed)
  NoDisplay,  // no display to open a window on; message says why
  Failed,     // a missing font package or a renderer that cannot start; message says which
};

// Loads the window module (once) and runs the window there. A module that cannot be loaded
// is Failed, with the file and what went wrong in message.
WindowResult OpenWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                        std::string& message);

inline constexpr char kWindowModuleFile[] = "libstrikeline_window.so";
inline constexpr char kWindowModuleEntry[] = "StrikelineRunWindowed";
// The module's one export: RunWindowed.
using RunWindowedEntry = WindowResult (*)(Engine&, const WindowOptions&, const WindowHooks&,
                                          std::string&);

}  // namespace sl
