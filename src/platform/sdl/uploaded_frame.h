// The window's frame on SDL's software renderer: painted by our own SoftwareCanvas (SDL's own
// pixel filling takes several times longer for the same shapes) and handed to SDL as one
// streaming texture, one upload and one copy a frame.
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/software_canvas.h"

namespace sl {

class UploadedFrame {
 public:
  explicit UploadedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~UploadedFrame();
  UploadedFrame(const UploadedFrame&) = delete;
  UploadedFrame& operator=(const UploadedFrame&) = delete;

  // The canvas for this frame, sized to the renderer's output (made again when that changes).
  // Null, with SDL's message in error, when no texture of that size can be made.
  SoftwareCanvas* Begin(std::string& error);
  // Uploads the painted canvas and copies it over the whole output (not presented yet).
  bool Finish(std::string& error);

  // Whether the window should paint this way: SDL's software renderer, or the wish of
  // STRIKELINE_OWN_CANVAS=1 / =0 (comparing the two on one machine).
  static bool Wanted(SDL_Renderer* renderer);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  bool bgra_ = false;  // the texture keeps blue first
  std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace sl
