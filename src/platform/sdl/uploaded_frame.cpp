/*
 * Keeps a canvas and a streaming texture of the same size, both remade when the renderer's output
 * changes. Begin hands out the canvas, and Finish copies its pixels into the texture and draws
 * that over the output, leaving the present to the caller.
 */
#include "platform/sdl/uploaded_frame.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace sl {

UploadedFrame::~UploadedFrame() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool UploadedFrame::Wanted(SDL_Renderer* renderer) {
  // An empty value counts as unset, and anything but "0" counts as yes.
  if (const char* wish = std::getenv("STRIKELINE_OWN_CANVAS"); wish && *wish)
    return std::strcmp(wish, "0") != 0;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
         (info.name && std::strcmp(info.name, "software") == 0);
}

SoftwareCanvas* UploadedFrame::Begin(std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("the window has no size (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    // RGBA32 names the bytes in memory as SoftwareCanvas keeps them: r, g, b, a.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      // Dropping the canvas makes the next Begin try again rather than return a canvas that has no
      // texture.
      canvas_.reset();
      error = std::string("cannot make the frame's texture (") + SDL_GetError() + ")";
      return nullptr;
    }
    // The frame replaces what was there; blending would let old pixels through wherever the
    // canvas's alpha is below 255.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    canvas_ = std::make_unique<SoftwareCanvas>(w, h);
  }
  return canvas_.get();
}

bool UploadedFrame::Finish(std::string& error) {
  if (!canvas_ || !texture_) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    error = std::string("cannot fill the frame's texture (") + SDL_GetError() + ")";
    return false;
  }
  // The texture's pitch may exceed w * 4, so rows are placed by it.
  canvas_->CopyTopDown(static_cast<std::uint8_t*>(pixels), pitch, bgra_);
  SDL_UnlockTexture(texture_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
    error = std::string("cannot show the frame (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace sl
