#include "platform/web/browser_loop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <memory>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"

namespace sl {

namespace {

constexpr int kMaxTicksPerFrame = 5;  // after a stall the game slows down rather than racing

struct Page {
  Engine* engine = nullptr;
  WindowHooks hooks;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::unique_ptr<SdlAudio> audio;
  SdlInput input;
  double last = 0;  // milliseconds of the page's clock at the last frame
  double owed = 0;  // seconds of game time not ticked yet
  bool started = false;
  bool ended = false;
  int width = 0, height = 0;
};

Page& ThePage() {
  static Page* page = new Page();  // lives as long as the page
  return *page;
}

void SyncSize(Page& p, bool asEvent) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(p.renderer, &pw, &ph);
  SDL_GetWindowSize(p.window, &ww, &wh);
  p.input.SetScale(ww > 0 ? static_cast<float>(pw) / ww : 1,
                   wh > 0 ? static_cast<float>(ph) / wh : 1, pw, ph);
  if (pw <= 0 || ph <= 0 || (pw == p.width && ph == p.height)) return;
  p.width = pw;
  p.height = ph;
  if (asEvent)
    p.engine->input().Push(InputEvent::Screen(pw, ph));
  else
    p.engine->input().SetScreenSize(pw, ph);
}

// The page going out of sight or closing: the frame callback may never run again, so the
// game pays and saves right inside the browser's event.
int Watch(void*, SDL_Event* e) {
  Page& p = ThePage();
  if (!p.started || p.ended) return 0;
  if (e->type == SDL_APP_TERMINATING) {
    if (p.hooks.onQuit) p.hooks.onQuit();
  } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
    p.engine->input().Push(InputEvent::FocusLost());
    if (p.hooks.onFocusLost) p.hooks.onFocusLost();
    if (p.hooks.onBackground) p.hooks.onBackground();
    if (p.audio) p.audio->Pause(true);
  } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
    if (p.audio) p.audio->Pause(false);
    p.last = emscripten_get_now();  // the hidden time is not owed
  }
  return 0;
}

void End(Page& p) {
  p.ended = true;
  if (p.hooks.onQuit) p.hooks.onQuit();
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.strikelineEnded) Module.strikelineEnded();
  });
}

void Frame() {
  Page& p = ThePage();
  if (p.ended) return;
  if (!p.started) {
    p.started = true;
    if (p.hooks.onStarted) p.hooks.onStarted();
    p.last = emscripten_get_now();
    EM_ASM({
      if (Module.strikelineStarted) Module.strikelineStarted();
    });
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        SyncSize(p, true);
      continue;
    }
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) continue;  // seen by Watch
    for (InputEvent& ev : p.input.Translate(e)) p.engine->input().Push(std::move(ev));
  }
  SyncSize(p, true);  // a canvas resized by the page's own rules sends no event

  const double now = emscripten_get_now();
  p.owed += (now - p.last) / 1000.0;
  p.last = now;
  int ticks = 0;
  while (p.owed >= Engine::kTickSeconds && ticks < kMaxTicksPerFrame) {
    p.engine->Tick();
    p.owed -= Engine::kTickSeconds;
    ++ticks;
  }
  if (ticks == kMaxTicksPerFrame) p.owed = 0;
  if (Application::quitRequested()) {
    End(p);
    return;
  }
  p.canvas->BeginFrame();
  PaintFrame(*p.engine, *p.canvas);
  p.canvas->Flush();
  SDL_RenderPresent(p.renderer);
}

}  // namespace

bool StartBrowserLoop(Engine& engine, const WindowHooks& hooks, std::string& message) {
  Page& p = ThePage();
  p.engine = &engine;
  p.hooks = hooks;
  const std::string font = GameFontPath(message);
  if (font.empty()) return false;

  // Touch and mouse stay apart: a finger is never also the pointer, nor the mouse a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The page's keys (reload, zoom, the address bar) stay the browser's.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    message = std::string("the page's canvas cannot start: ") + SDL_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    message = std::string("text cannot start: ") + TTF_GetError();
    return false;
  }
  // The page's style sizes the canvas: SDL follows it (in device pixels) as it changes.
  p.window = SDL_CreateWindow("Strikeline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                              720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    message = std::string("the page's canvas cannot start: ") + SDL_GetError();
    return false;
  }
  p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED);
  if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (!p.renderer) {
    message = std::string("the renderer cannot start: ") + SDL_GetError();
    return false;
  }
  p.canvas = std::make_unique<SdlCanvas>(p.renderer, font);

  p.audio = std::make_unique<SdlAudio>();
  std::string audioError;
  if (p.audio->Open(audioError)) {
    SetAudio(p.audio.get());
  } else {
    Log::Info("no audio (" + audioError + "): the game runs silent");
    p.audio.reset();
  }
  SyncSize(p, false);
  SDL_AddEventWatch(Watch, nullptr);
  // The browser calls Frame before each paint; this call returns to it at once.
  emscripten_set_main_loop(Frame, 0, 0);
  return true;
}

}  // namespace sl
