// The game in a browser page: the window module linked in and driven by the browser's frame
// callback on one thread. Each callback reads the page's events, runs the 60 Hz ticks owed
// and paints the newest frame once; a hidden or closing page reaches the game's hooks inside
// the browser's event (see platform/sdl/window.cpp).
#pragma once
#include <string>

#include "platform/window_module.h"

namespace sl {

// Opens the page's canvas and starts the loop, then returns to the browser (the loop lives
// on in its callbacks). False, with the reason in message, when the canvas, the renderer or
// the text cannot start.
bool StartBrowserLoop(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                      std::string& message);

}  // namespace sl
