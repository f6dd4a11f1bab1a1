// The window's Canvas on an SDL renderer: shapes as triangle lists (a shape's triangles kept
// from frame to frame, triangle_cache.h), gathered into one geometry call until something
// else is drawn (a figure's parts and outlines go in one call),
// text shaped as the game's canvases shape it (sdl_text.h; rendered lines are kept for a while,
// a HUD redraws the same ones every frame), the built-in button pictures. Sizes are the renderer's
// output pixels.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render.h"
#include "platform/triangle_cache.h"

namespace sl {

class SdlCanvas : public Canvas {
 public:
  // fontPath: a TrueType file; the canvas opens sizes of it as text asks for them.
  SdlCanvas(SDL_Renderer* renderer, std::string fontPath);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void BeginFrame();  // reads the output size; call once per frame before drawing
  void Flush();       // hands gathered shapes to SDL; call before presenting or reading pixels
  // Off, every shape is its own geometry call: the reference batched frames are checked against.
  void SetBatching(bool on) { batching_ = on; }
  // Off, every shape is triangulated anew: the reference kept triangles are checked against.
  void SetKeepingTriangles(bool on) { triangles_.SetEnabled(on); }
  const TriangleCache& triangles() const { return triangles_; }
  int geometryCalls() const { return lastFrameCalls_; }  // in the last whole frame

  int width() const override { return w_; }
  int height() const override { return h_; }
  void Clear(Color c) override;
  void FillRect(const Rect& r, Color c) override;
  void DrawRect(const Rect& r, Color c, float thickness) override;
  void FillPolygon(const std::vector<Vec2>& points, Color c) override;
  void FillCircle(Vec2 centre, float radius, Color c) override;
  void DrawSprite(const std::string& name, const Rect& r, Color tint) override;
  void DrawText(const std::string& text, const Rect& r, float size, Color c,
                TextAlign align) override;
  Vec2 MeasureText(const std::string& text, float size) const override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  using LineKey = std::tuple<std::string, int, std::uint32_t>;
  TTF_Font* Font(int pixelSize) const;
  const Line* TextLine(const std::string& text, int size, Color c);
  SDL_Rect ToSdl(const Rect& r) const;
  SDL_FPoint ToSdl(Vec2 p) const { return {p.x, static_cast<float>(h_) - p.y}; }
  void ApplyClip();
  void AddTriangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                    bool opaque);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::vector<std::uint8_t> coverage_;  // a new line's scratch
  std::vector<std::uint32_t> pixels_;
  std::map<LineKey, Line> lines_;
  std::list<LineKey> lineOrder_;  // oldest first, for dropping lines no longer drawn
  std::vector<SDL_Rect> clips_;
  int w_ = 1, h_ = 1;
  bool batching_ = true;
  bool batchOpaque_ = false;  // the gathered shapes are all opaque
  std::vector<SDL_Vertex> batchVerts_;
  std::vector<int> batchIndices_;
  std::vector<SDL_Vertex> shapeVerts_;  // one shape's, kept between calls
  std::vector<int> shapeIndices_;
  TriangleCache triangles_;
  int calls_ = 0, lastFrameCalls_ = 0;
};

}  // namespace sl
