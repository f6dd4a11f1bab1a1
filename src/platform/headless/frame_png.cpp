/*
 * Sizes a temporary canvas from the input's screen, lets the painter fill it, and passes the PNG
 * writer's result and message straight back.
 */
#include "platform/headless/frame_png.h"

#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"

namespace sl {

bool RenderFrameToPng(Engine& engine, const std::string& path, std::string& error) {
  SoftwareCanvas canvas(engine.input().screenWidth(), engine.input().screenHeight());
  PaintFrame(engine, canvas);
  return WritePng(canvas, path, error);
}

}  // namespace sl
