// One frame of the game, the same for every backend: the world through the main camera (by
// sorting layer, back to front) and then the widgets on top. Things that are not renderers
// (the fighters' figures) join the world through a painter registered for their layer.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sl {

class Engine;
class Canvas;
class Camera2D;

// Back to front. Renderers on a layer not listed sort with "Default".
const std::vector<std::string>& GameSortingLayers();

using LayerPainter = std::function<void(Canvas&, const Camera2D&)>;
// Draws after the renderers of that sorting layer and before the next layer's. One painter
// per layer; a later registration replaces it, an empty one removes it.
void RegisterLayerPainter(const std::string& sortingLayer, LayerPainter painter);

// A world overlay drawn after the developer lines (a training view's boxes); one at a time,
// an empty one removes it.
void RegisterOverlayPainter(LayerPainter painter);

// The recorded developer lines (see debug_lines.h) over the world; PaintFrame calls it last.
void PaintDebugLines(Engine& engine, Canvas& canvas, const Camera2D& cam);

// Clears to the camera's background (black without a camera) and draws the frame.
void PaintFrame(Engine& engine, Canvas& canvas);

}  // namespace sl
