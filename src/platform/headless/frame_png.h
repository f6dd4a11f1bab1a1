// The headless screenshot: the engine's current frame drawn by the shared scene painter into
// a software canvas of the input's screen size, and saved as a PNG.
#pragma once
#include <string>

namespace sl {

class Engine;

// Draws the frame as it stands now (call it between ticks). False with a message naming the
// file when it cannot be written.
bool RenderFrameToPng(Engine& engine, const std::string& path, std::string& error);

}  // namespace sl
