/*
 * Draws one frame: the canvas is cleared, the world is painted through the main camera inside a
 * clip, and the widgets go on top. The Register functions store painters in two function-local
 * statics, and PaintFrame slots those painters in among the renderers, which come in the
 * visibility system's draw order. Without a main camera the world is skipped, but the widgets are
 * still drawn and the debug lines still get their end of frame.
 */
#include "platform/scene_painter.h"

#include <map>

#include "platform/camera.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/visibility.h"
#include "platform/widgets.h"

namespace sl {

namespace {
// Built on first use, so a registration made during static initialisation finds a constructed map.
std::map<std::string, LayerPainter>& Painters() {
  static std::map<std::string, LayerPainter> painters;
  return painters;
}
LayerPainter& Overlay() {
  static LayerPainter overlay;
  return overlay;
}
}  // namespace

const std::vector<std::string>& GameSortingLayers() {
  static const std::vector<std::string> layers{"Background", "Default", "Fighter",
                                               "Skill",      "Effect",  "Foreground"};
  return layers;
}

void RegisterLayerPainter(const std::string& sortingLayer, LayerPainter painter) {
  if (painter)
    Painters()[sortingLayer] = std::move(painter);
  else
    Painters().erase(sortingLayer);
}

void RegisterOverlayPainter(LayerPainter painter) { Overlay() = std::move(painter); }

void PaintDebugLines(Engine& engine, Canvas& canvas, const Camera2D& cam) {
  const int w = canvas.width(), h = canvas.height();
  for (const DebugLine& l : engine.debugLines().lines())
    canvas.DrawLine(cam.WorldToScreen({l.a.x, l.a.y, 0}, w, h),
                    cam.WorldToScreen({l.b.x, l.b.y, 0}, w, h), l.color, 2);
}

void PaintFrame(Engine& engine, Canvas& canvas) {
  VisibilitySystem& vis = engine.visibility();
  // A list of two or more layers is kept as it is.
  if (vis.sortingLayers().size() <= 1) vis.SetSortingLayers(GameSortingLayers());
  const Camera2D* cam = Camera2D::main();
  canvas.Clear({0, 0, 0, 1});
  if (cam) {
    // The world is painted over the whole screen, beyond the view's edges too.
    const Rect port{0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
    canvas.PushClip(port);
    const Vec3 bg = cam->backgroundColor;
    canvas.FillRect(port, {bg.x, bg.y, bg.z, 1});
    // Layer painters run once the renderers of their layer (and every layer before) are done.
    const std::vector<std::string>& layers = vis.sortingLayers();
    std::size_t next = 0;  // the first layer whose painter has not run
    // Runs the painters up to and including the given layer; next never goes back, so no layer is
    // painted twice. If the first renderer is on layer 2, the argument is 1 and the painters of
    // layers 0 and 1 run.
    auto paintThrough = [&](int layer) {
      for (; next < layers.size() && static_cast<int>(next) <= layer; ++next)
        if (auto it = Painters().find(layers[next]); it != Painters().end())
          it->second(canvas, *cam);
    };
    for (const Renderer* r : vis.DrawOrder()) {
      paintThrough(vis.SortingLayerIndex(r->sortingLayer) - 1);
      r->Draw(canvas, *cam);
    }
    // Covers the layers after the last renderer's, or all of them when there were no renderers.
    paintThrough(static_cast<int>(layers.size()));
    PaintDebugLines(engine, canvas, *cam);
    if (Overlay()) Overlay()(canvas, *cam);
    canvas.PopClip();
  }
  engine.widgets().Draw(canvas);
  engine.debugLines().EndFrame(engine.frameCount());
}

}  // namespace sl
