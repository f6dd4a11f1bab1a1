// A stage's picture: its size (Renderer::size, metres: the width is the stage's extent)
// and its look from data, drawn layer by layer with parallax against the camera.
#pragma once
#include <memory>

#include "match/stage_look.h"
#include "platform/renderer.h"

namespace sl {

class StageBackground : public Renderer {
  SL_COMPONENT(StageBackground, Renderer)
 public:
  const StageLook& look() const;
  void SetLook(StageLook look) { look_ = std::make_shared<const StageLook>(std::move(look)); }
  void Draw(Canvas& canvas, const Camera2D& camera) const override;

 private:
  std::shared_ptr<const StageLook> look_;  // shared by copies: a look never changes
};

}  // namespace sl
