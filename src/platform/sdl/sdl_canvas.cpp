/*
 * Draws the canvas calls on an SDL renderer, turning the game's upward y axis into SDL's downward
 * one. Polygons and circles are gathered as triangles and sent together by Flush, while
 * rectangles, text and clears go to SDL at once. Those direct calls, and any clip change,
 * therefore flush first, or the gathered shapes would land on top of later drawing or under the
 * wrong clip. Rendered text lines are kept as textures, and the least recently used one is dropped
 * when the store is full. A frame starts with BeginFrame and needs a Flush before it is presented.
 */
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_text.h"
#include "platform/sprite_icons.h"

namespace sl {

namespace {
// Each kept line owns a texture, so this also bounds the textures held for text.
constexpr std::size_t kMaxLines = 256;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToColour(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
// Part of the key for kept lines: colours that round to the same four bytes share one texture.
// Opaque red gives 0xFF0000FF.
std::uint32_t Packed(Color c) {
  const SDL_Color s = ToColour(c);
  return (std::uint32_t(s.r) << 24) | (std::uint32_t(s.g) << 16) | (std::uint32_t(s.b) << 8) | s.a;
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  BeginFrame();
}

// The renderer is not owned, but it must still exist here, since SDL frees a renderer's textures
// along with it.
SdlCanvas::~SdlCanvas() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
}

void SdlCanvas::BeginFrame() {
  // Comes before the counter is saved, so that shapes still gathered count towards the frame they
  // were drawn in.
  Flush();
  triangles_.BeginFrame();
  lastFrameCalls_ = calls_;
  calls_ = 0;
  SDL_GetRendererOutputSize(renderer_, &w_, &h_);
  w_ = std::max(1, w_);
  h_ = std::max(1, h_);
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Rounds the edges rather than the size, so rectangles that share an edge leave no gap or overlap.
// With a height of 720, a box at y 100 that is 50 high runs from row 570 to row 620.
SDL_Rect SdlCanvas::ToSdl(const Rect& r) const {
  const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
  const int y0 = static_cast<int>(std::lround(h_ - r.yMax())),
            y1 = static_cast<int>(std::lround(h_ - r.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlCanvas::Flush() {
  if (batchIndices_.empty()) return;
  // Opaque shapes need no blending (the result is the same); SDL fills them faster without.
  if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, nullptr, batchVerts_.data(), static_cast<int>(batchVerts_.size()),
                     batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  // Rectangles rely on blending being the renderer's standing mode, so it is put back.
  if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++calls_;
  batchVerts_.clear();
  batchIndices_.clear();
}

// Shapes drawn one after another keep their order inside one call, so they blend as before.
void SdlCanvas::AddTriangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                             bool opaque) {
  if (indices.empty()) return;
  opaque = opaque && batching_;
  // One geometry call has one blend mode, so a change between opaque and translucent closes the
  // batch.
  if (opaque != batchOpaque_) Flush();
  batchOpaque_ = opaque;
  // A shape's indices count from its own first vertex; with 4 vertices already gathered, 0, 1, 2
  // become 4, 5, 6.
  const int base = static_cast<int>(batchVerts_.size());
  batchVerts_.insert(batchVerts_.end(), verts.begin(), verts.end());
  for (int i : indices) batchIndices_.push_back(base + i);
  if (!batching_) Flush();
}

void SdlCanvas::Clear(Color c) {
  Flush();
  const SDL_Color s = ToColour(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  // SDL_RenderClear ignores the clip rectangle, so under a clip only that rectangle is filled.
  if (clips_.empty()) {
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderFillRect(renderer_, &clips_.back());
  }
}

void SdlCanvas::FillRect(const Rect& r, Color c) {
  if (c.a <= 0) return;
  Flush();
  const SDL_Color s = ToColour(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  const SDL_FRect f{r.x, h_ - r.yMax(), r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlCanvas::DrawRect(const Rect& r, Color c, float t) {
  // The sides run between the top and bottom strips, so a translucent outline has no doubled
  // corners. The limit keeps strips from crossing: a 100 by 10 box asked for thickness 8 gets 5,
  // and its sides shrink to nothing.
  t = std::min({t, r.w / 2, r.h / 2});
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.yMax() - t, r.w, t}, c);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
  FillRect({r.xMax() - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlCanvas::FillPolygon(const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3 || c.a <= 0) return;
  const SDL_Color col = ToColour(c);
  shapeVerts_.clear();
  for (Vec2 p : points) shapeVerts_.push_back({ToSdl(p), col, {0, 0}});
  AddTriangles(shapeVerts_, triangles_.Of(points), col.a == 255);
}

void SdlCanvas::FillCircle(Vec2 o, float radius, Color c) {
  if (radius <= 0 || c.a <= 0) return;
  // A fan around vertex 0, the centre. Radius 5 gives 12 sides and radius 100 gives 64. The rim's
  // last vertex repeats its first position to close the circle, so 12 sides take 14 vertices.
  const int steps = std::clamp(static_cast<int>(radius), 12, 64);
  const SDL_Color col = ToColour(c);
  shapeVerts_.assign(1, {ToSdl(o), col, {0, 0}});
  shapeIndices_.clear();
  for (int k = 0; k <= steps; ++k) {
    const float a = k * 6.2831853f / steps;
    shapeVerts_.push_back(
        {ToSdl(Vec2{o.x + radius * std::cos(a), o.y + radius * std::sin(a)}), col, {0, 0}});
    if (k > 0) shapeIndices_.insert(shapeIndices_.end(), {0, k, k + 1});
  }
  AddTriangles(shapeVerts_, shapeIndices_, col.a == 255);
}

void SdlCanvas::DrawSprite(const std::string& name, const Rect& r, Color tint) {
  DrawBuiltinSprite(*this, name, r, tint);
}

TTF_Font* SdlCanvas::Font(int pixelSize) const {
  return TextFont(fontPath_.c_str(), std::clamp(pixelSize, 4, 400));
}

// Finds or renders a line. The result points into the store, and a later call may drop that line,
// so use it before asking for another. A failure returns null and keeps nothing, so the next call
// tries again.
const SdlCanvas::Line* SdlCanvas::TextLine(const std::string& text, int size, Color c) {
  const LineKey key{text, size, Packed(c)};
  if (auto it = lines_.find(key); it != lines_.end()) {
    // Moving the key to the back on a hit makes the front the line unused for longest.
    lineOrder_.remove(key);
    lineOrder_.push_back(key);
    return &it->second;
  }
  Line line;
  if (!TextRender(Font(size), text.c_str(), line.w, line.h, coverage_)) return nullptr;
  // The line in the text's colour, the coverage scaling its alpha.
  const SDL_Color col = ToColour(c);
  pixels_.resize(coverage_.size());
  for (std::size_t i = 0; i < coverage_.size(); ++i) {
    // Adding 127 rounds to the nearest: coverage 128 with alpha 128 gives 64.
    const std::uint32_t a = (std::uint32_t(coverage_[i]) * col.a + 127) / 255;
    pixels_[i] = (a << 24) | (std::uint32_t(col.r) << 16) | (std::uint32_t(col.g) << 8) | col.b;
  }
  line.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   std::max(1, line.w), std::max(1, line.h));
  if (!line.texture) return nullptr;
  SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(line.texture, nullptr, pixels_.data(), line.w * 4);
  // Makes room before adding; both containers must hold the same keys, or the front key would not
  // match a kept texture.
  if (lines_.size() >= kMaxLines) {
    SDL_DestroyTexture(lines_[lineOrder_.front()].texture);
    lines_.erase(lineOrder_.front());
    lineOrder_.pop_front();
  }
  lineOrder_.push_back(key);
  return &(lines_[key] = line);
}

Vec2 SdlCanvas::MeasureText(const std::string& text, float size) const {
  int w = 0, h = 0;
  // Rounds the size as DrawText does, so the measured width belongs to the font size drawn.
  if (!TextMeasure(Font(static_cast<int>(std::lround(size))), text.c_str(), w, h)) return {0, size};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlCanvas::DrawText(const std::string& text, const Rect& r, float size, Color c,
                         TextAlign align) {
  if (text.empty() || size <= 0 || c.a <= 0) return;
  const Line* line = TextLine(text, static_cast<int>(std::lround(size)), c);
  if (!line) return;
  Flush();
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - line->w) / 2;
  if (align == TextAlign::Right) x = r.xMax() - line->w;
  const float y = r.y + (r.h - line->h) / 2;
  // SDL wants the top edge: with height 720, a 20-high line in a box at y 100 and 40 high has its
  // bottom at 110 and its top at row 590.
  const SDL_FRect dst{x, h_ - y - line->h, static_cast<float>(line->w),
                      static_cast<float>(line->h)};
  SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

void SdlCanvas::PushClip(const Rect& r) {
  SDL_Rect s = ToSdl(r);
  if (!clips_.empty()) {
    SDL_Rect both;
    // A nested clip can only shrink the one around it; with no overlap it becomes empty, which
    // ApplyClip handles.
    if (!SDL_IntersectRect(&s, &clips_.back(), &both)) both = {s.x, s.y, 0, 0};
    s = both;
  }
  clips_.push_back(s);
  ApplyClip();
}

void SdlCanvas::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlCanvas::ApplyClip() {
  Flush();  // gathered shapes were drawn under the clip of their time
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
    // An empty clip must hide everything, which an empty SDL clip rectangle would not.
    const SDL_Rect none{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &none);
  } else {
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }
}

}  // namespace sl
