// The window's frame on SDL's software renderer: painted by the game's own canvas (SDL's own
// pixel filling takes several times longer for the same shapes) straight into one streaming
// texture, one copy a frame.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/window_seam.h"

namespace sl {

class UploadedFrame {
 public:
  explicit UploadedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~UploadedFrame();
  UploadedFrame(const UploadedFrame&) = delete;
  UploadedFrame& operator=(const UploadedFrame&) = delete;

  // The texture's pixels for this frame, sized to the renderer's output (made again when
  // that changes). False, with SDL's message in error, when no texture of that size can be
  // made or filled.
  bool Begin(SlPixels& target, std::string& error);
  // Copies the painted texture over the whole output (not presented yet).
  bool Finish(std::string& error);

  // Whether the window should paint this way: SDL's software renderer, or the wish of
  // STRIKELINE_OWN_CANVAS=1 / =0 (comparing the two on one machine).
  static bool Wanted(SDL_Renderer* renderer);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  bool locked_ = false;
};

}  // namespace sl
