// The window's frame on the software path: the game's own canvas paints straight into the
// window's surface and SDL shows that surface; no renderer and no texture, so the frame's
// pixels are written once.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_seam.h"

namespace sl {

class SurfaceFrame {
 public:
  explicit SurfaceFrame(SDL_Window* window) : window_(window) {}
  ~SurfaceFrame() { Unlock(); }
  SurfaceFrame(const SurfaceFrame&) = delete;
  SurfaceFrame& operator=(const SurfaceFrame&) = delete;

  // The window's pixels for this frame (the surface is fetched again every frame: a resize
  // replaces it). False, saying why, when there is no surface or its pixels are not four
  // bytes of red, green and blue in either order.
  bool Begin(SlPixels& target, std::string& error);
  // Shows the painted surface.
  bool Finish(std::string& error);
  // The last painted frame as r g b a rows from the top (opaque), for a picture file.
  bool Read(std::vector<std::uint8_t>& rgba, int& width, int& height);

 private:
  void Unlock();

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  bool locked_ = false, painted_ = false, blueFirst_ = false;
};

}  // namespace sl
