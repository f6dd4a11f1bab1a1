// Step 9 of the tick: a renderer whose bounds went from inside some camera's view to
// outside all of them calls OnBecameInvisible on the enabled
// components of its object. A renderer's first pass (created, shown or enabled again) only
// notes where it is: an object that appears off screen never gets the call. Also the draw
// order of the world, by sorting layer, then order, then creation.
#pragma once
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/renderer.h"

namespace sl {

class Canvas;

class VisibilitySystem {
 public:
  void Evaluate();

  // Sorting layers back to front; a name not listed sorts with "Default".
  void SetSortingLayers(std::vector<std::string> backToFront) { layers_ = std::move(backToFront); }
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  int SortingLayerIndex(const std::string& name) const;

  // Shown, enabled and visible renderers, back to front.
  std::vector<Renderer*> DrawOrder() const;
  // Clears to the main camera's background and draws every renderer through it.
  void DrawWorld(Canvas& canvas) const;

 private:
  std::vector<std::string> layers_{"Default"};
  std::vector<Rect> views_;
  std::vector<Ref<Renderer>> left_;
};

}  // namespace sl
