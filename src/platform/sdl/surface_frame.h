// The window's frame on the software path: our own canvas paints straight into the window's
// surface and SDL shows that surface; no renderer and no texture, so the frame's pixels are
// written once.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/software_canvas.h"

namespace sl {

class SurfaceFrame {
 public:
  explicit SurfaceFrame(SDL_Window* window) : window_(window) {}
  ~SurfaceFrame() { Unlock(); }
  SurfaceFrame(const SurfaceFrame&) = delete;
  SurfaceFrame& operator=(const SurfaceFrame&) = delete;

  // A canvas over the window's pixels for this frame (the surface is fetched again every
  // frame: a resize replaces it). Null, saying why, when there is no surface or its pixels
  // are not four bytes of red, green and blue in either order.
  SoftwareCanvas* Begin(std::string& error);
  // Shows the painted surface.
  bool Finish(std::string& error);
  // The last painted frame as r g b a rows from the top (opaque), for a picture file.
  bool Read(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

 private:
  void Unlock();

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  bool locked_ = false;
  std::optional<SoftwareCanvas> canvas_;
};

}  // namespace sl
