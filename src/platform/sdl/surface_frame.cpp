/*
 * Lends out the window surface's own memory as the paint target and then shows it. A frame goes
 * through Begin, the painting, an optional Read, then Finish. Begin takes SDL's lock where the
 * surface needs one, and it is held until Finish, the next Begin or the destructor. Begin also
 * notes the channel order, which Read uses to put the bytes back as r g b a.
 */
#include "platform/sdl/surface_frame.h"

#include <optional>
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
    // RGBA8888 ends here as well: in little-endian memory it lies a b g r, so its colours do not
    // start at byte 0.
    default:
      return std::nullopt;
  }
}
}  // namespace

// Does nothing when no lock is held. Clearing locked_ keeps one lock from being released twice.
void SurfaceFrame::Unlock() {
  if (locked_ && surface_) SDL_UnlockSurface(surface_);
  locked_ = false;
}

bool SurfaceFrame::Begin(SlPixels& target, std::string& error) {
  // A frame begun but never finished may still hold its lock, which must be released through the
  // old pointer before surface_ is replaced.
  Unlock();
  // Stays false on each failing return below, so Finish and Read then refuse.
  painted_ = false;
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) {
    error = std::string("the window has no surface to paint (") + SDL_GetError() + ")";
    return false;
  }
  const std::optional<bool> bgra = BlueFirst(*surface_);
  if (!bgra) {
    error = std::string("the window's pixels are ") +
            SDL_GetPixelFormatName(surface_->format->format) + ", not 32-bit RGB";
    return false;
  }
  if (SDL_MUSTLOCK(surface_)) {
    if (SDL_LockSurface(surface_) != 0) {
      error = std::string("cannot paint the window's surface (") + SDL_GetError() + ")";
      return false;
    }
    locked_ = true;
  }
  blueFirst_ = *bgra;
  target = {static_cast<std::uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch,
            blueFirst_ ? 1 : 0};
  painted_ = true;
  return true;
}

bool SurfaceFrame::Finish(std::string& error) {
  Unlock();
  // Without a successful Begin, error is left as it was.
  if (!painted_) return false;
  if (SDL_UpdateWindowSurface(window_) != 0) {
    error = std::string("cannot show the frame (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

bool SurfaceFrame::Read(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!painted_ || !surface_) return false;
  // This lock is Read's own, paired with the unlock at the end; locked_ is not touched, so a lock
  // held since Begin stays in place.
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
  width = surface_->w;
  height = surface_->h;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Source rows step by pitch, which may include padding; the output rows are packed at width *
    // 4.
    const std::uint8_t* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      // With blue first, the bytes 10 20 30 come out as 30 20 10 255; with red first they keep
      // their order.
      out[4 * x] = row[4 * x + (blueFirst_ ? 2 : 0)];
      out[4 * x + 1] = row[4 * x + 1];
      out[4 * x + 2] = row[4 * x + (blueFirst_ ? 0 : 2)];
      out[4 * x + 3] = 255;  // the window shows no alpha
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return true;
}

}  // namespace sl
