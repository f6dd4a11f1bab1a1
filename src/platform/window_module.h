// The window's options, hooks and outcome, the window module's table (platform/sdl, built on
// its own with SDL, so a run without a window never loads SDL's libraries), and the desktop
// window: the game ticking on a thread of its own while the calling thread keeps the window.
#pragma once
#include <functional>
#include <string>

#include "platform/window_seam.h"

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
  // Game seconds per second of the wall clock. Above 1 the same ticks come sooner, each
  // still followed by the window's events before the next (checks that need no person).
  double pace = 1;
  // The frame's own costs (frame_stats.h) logged each second and shown in the corner; in
  // developer mode F3 turns them on and off.
  bool stats = false;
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

// The window module's table, opened once for the run. Null, with error naming the file and
// what is wrong, when it cannot be loaded or speaks another version of the seam.
const SlWindowModule* WindowModule(std::string& error);
// Whether the game can speak with this table (of the file at path); if not, error says why.
bool AcceptWindowModule(const SlWindowModule* module, const std::string& path, std::string& error);

// Runs the window until it closes: the engine ticks at the wall clock's pace on a thread of
// its own and writes each frame down; this thread keeps the window, reads its events and
// draws those frames, so the frame's pixels never cool the tick's caches. A module that
// cannot be loaded is Failed, with the file and what went wrong in message. No audio device
// or gamepad is not a failure: the game says once what it runs without (in the log).
WindowResult OpenWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                        std::string& message);

}  // namespace sl
