// The windowed game: a resizable window (the 16:9 view letterboxed in it, HiDPI aware), the
// renderer, text, input and audio of SDL, and the fixed 60 Hz loop. The engine runs on a
// thread of its own, ticking and writing each frame down with the shared scene painter; the
// calling thread keeps SDL, reads the events and draws those frames, so the frame's pixels
// never cool the tick's caches. Game code never sees SDL.
#pragma once
#include <functional>
#include <string>

#include "platform/game_font.h"  // GameFontPath, the font the window draws with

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

// Runs until the window closes. No audio device or gamepad is not a failure: the game says
// once what it runs without (in the log) and goes on.
WindowResult RunWindowed(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                         std::string& message);

}  // namespace sl
