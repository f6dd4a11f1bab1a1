// The game in a browser page: SDL's canvas, touch, audio and text on one thread, driven by
// the browser's frame callback. The engine ticks at a fixed 60 Hz from the time owed and the
// frame is painted once per browser frame; a hidden page or a closing one reaches the
// game's hooks at once, while the page is still there to save.
#pragma once
#include <string>

#include "platform/window_module.h"

namespace sl {

// Starts the page's loop and returns to the browser (the loop lives on in its callbacks).
// False, with the reason in message, when the canvas, the renderer or the text cannot start.
bool StartBrowserLoop(Engine& engine, const WindowHooks& hooks, std::string& message);

}  // namespace sl
