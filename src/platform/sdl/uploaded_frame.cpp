/*
 * Lets a frame be painted into a streaming texture's locked memory, then copies it over the
 * renderer's output. Begin reuses the texture while the output size holds and leaves it locked;
 * Finish unlocks and copies it, so it has to follow each successful Begin. Presenting is left to
 * the caller.
 */
#include "platform/sdl/uploaded_frame.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace sl {

UploadedFrame::~UploadedFrame() {
  if (texture_ && locked_) SDL_UnlockTexture(texture_);
  if (texture_) SDL_DestroyTexture(texture_);
}

// A non-empty variable decides before the renderer is looked at: "0" gives false, other text true.
// A failed renderer query gives false.
bool UploadedFrame::Wanted(SDL_Renderer* renderer) {
  if (const char* wish = std::getenv("STRIKELINE_OWN_CANVAS"); wish && *wish)
    return std::strcmp(wish, "0") != 0;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
         (info.name && std::strcmp(info.name, "software") == 0);
}

bool UploadedFrame::Begin(SlPixels& target, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("the window has no size (") + SDL_GetError() + ")";
    return false;
  }
  if (!texture_ || w != w_ || h != h_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // RGBA32 names the bytes in memory as the canvas writes them: r, g, b, a.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    // w_ and h_ are set only after success, and the null texture_ makes the next Begin try again.
    if (!texture_) {
      error = std::string("cannot make the frame's texture (") + SDL_GetError() + ")";
      return false;
    }
    // The copy replaces the output's pixels, so alpha in the frame cannot let older ones show
    // through.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    w_ = w;
    h_ = h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  // Locked memory is write-only and need not hold the last frame, so the painter has to fill all
  // of it.
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    error = std::string("cannot fill the frame's texture (") + SDL_GetError() + ")";
    return false;
  }
  locked_ = true;
  target = {static_cast<std::uint8_t*>(pixels), w, h, pitch, 0};
  return true;
}

bool UploadedFrame::Finish(std::string& error) {
  if (!texture_ || !locked_) return false;
  // Unlocking hands the written pixels to the texture, so it comes before the copy.
  SDL_UnlockTexture(texture_);
  locked_ = false;
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
    error = std::string("cannot show the frame (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace sl
