/*
 * Paints frames straight into the window's surface. Begin fetches the surface, locks it if SDL
 * asks for that, and lays a canvas over its memory; the caller paints, then Finish unlocks and
 * shows it. The canvas borrows the surface's pixels, so it must not be painted on after Finish.
 */
#include "platform/sdl/surface_frame.h"

#include <vector>

namespace sl {

namespace {
// Whether the surface keeps blue first in memory; false for red first; none for others.
std::optional<bool> BlueFirst(const SDL_Surface& s) {
  switch (s.format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:  // x r g b in a 32-bit word: b g r x in memory
      return true;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
      return false;
    default:
      return std::nullopt;
  }
}
}  // namespace

void SurfaceFrame::Unlock() {
  if (locked_ && surface_) SDL_UnlockSurface(surface_);
  locked_ = false;
}

SoftwareCanvas* SurfaceFrame::Begin(std::string& error) {
  // A frame begun but never finished may still hold its lock; that is released before surface_ is
  // replaced.
  Unlock();
  canvas_.reset();
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) {
    error = std::string("the window has no surface to paint (") + SDL_GetError() + ")";
    return nullptr;
  }
  const std::optional<bool> bgra = BlueFirst(*surface_);
  if (!bgra) {
    error = std::string("the window's pixels are ") +
            SDL_GetPixelFormatName(surface_->format->format) + ", not 32-bit RGB";
    return nullptr;
  }
  if (SDL_MUSTLOCK(surface_)) {
    if (SDL_LockSurface(surface_) != 0) {
      error = std::string("cannot paint the window's surface (") + SDL_GetError() + ")";
      return nullptr;
    }
    // Set after a successful lock, so Unlock can be called repeatedly and still match each lock
    // with one unlock.
    locked_ = true;
  }
  canvas_.emplace(static_cast<std::uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                  surface_->pitch, *bgra);
  return &*canvas_;
}

bool SurfaceFrame::Finish(std::string& error) {
  Unlock();
  // After a failed Begin this returns false and leaves error untouched.
  if (!canvas_) return false;
  if (SDL_UpdateWindowSurface(window_) != 0) {
    error = std::string("cannot show the frame (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

// Reads the surface's own memory; the window calls it between Begin and Finish, while the lock is
// held.
bool SurfaceFrame::Read(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  if (!canvas_) return false;
  width = canvas_->width();
  height = canvas_->height();
  rgba = canvas_->TopDownRgba();
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window shows no alpha
  return true;
}

}  // namespace sl
