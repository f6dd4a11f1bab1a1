// The windowed game's SDL side: a resizable window (the 16:9 view letterboxed in it, HiDPI
// aware), the renderer, input and audio of SDL, shaped as open, one frame, close, so that a
// desktop thread loop or a browser's frame callback can drive it alike. The game reaches it
// only through the seam's host table (platform/window_seam.h): game code never sees SDL.
#pragma once
#include <cstdint>

#include "platform/window_seam.h"

namespace sl {

std::int32_t WindowOpen(const SlWindowHost* host, const SlWindowConfig* config, char* message,
                        std::uint32_t capacity);
// Reads the events, then draws and shows the newest written frame; 0 once the window closes.
std::int32_t WindowFrame();
void WindowClose();

}  // namespace sl
