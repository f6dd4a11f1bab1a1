// The windowed game: a resizable window (the 16:9 view letterboxed in it, HiDPI aware), the
// renderer, text, input and audio of SDL, and the fixed 60 Hz loop. The engine runs on a
// thread of its own, ticking and writing each frame down with the shared scene painter; the
// calling thread keeps SDL, reads the events and draws those frames, so the frame's pixels
// never cool the tick's caches. Game code never sees SDL.
#pragma once
#include <string>

#include "platform/game_font.h"  // GameFontPath, the font the window draws with
#include "platform/window_module.h"

namespace sl {

// Runs until the window closes. No audio device or gamepad is not a failure: the game says
// once what it runs without (in the log) and goes on.
WindowResult RunWindowed(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                         std::string& message);

}  // namespace sl
