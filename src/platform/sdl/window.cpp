#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/uploaded_frame.h"

namespace sl {

namespace {

constexpr int kMaxTicksPerFrame = 5;  // after a stall the game slows down rather than racing

struct SdlSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool ttf = false;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
};

bool SaveWindowPicture(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) != 0) {
    error = path + ": cannot read the window's picture (" + SDL_GetError() + ")";
    return false;
  }
  return WritePngRgba(path, w, h, rgba.data(), error);
}

}  // namespace

WindowResult RunWindowed(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                         std::string& message) {
  const std::string font = GameFontPath(message);
  if (font.empty()) return WindowResult::Failed;

  // Touch and mouse stay apart: a finger is never also the pointer, nor the mouse a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Without a desktop session SDL may still start a driver that draws nowhere; a player
  // would see nothing, so that counts as no display (unless a driver is asked for by name).
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    message = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return WindowResult::NoDisplay;
  }
  SdlSession sdl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    message = std::string("no display: ") + SDL_GetError();
    return WindowResult::NoDisplay;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !std::getenv("SDL_VIDEODRIVER")) {
    message = std::string("no display (only the ") + driver + " video driver started)";
    return WindowResult::NoDisplay;
  }
  if (TTF_Init() != 0) {
    message = std::string("text cannot start: ") + TTF_GetError();
    return WindowResult::Failed;
  }
  sdl.ttf = true;
  sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    message = std::string("no display: ") + SDL_GetError();
    return WindowResult::NoDisplay;
  }
  sdl.renderer =
      SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    message = std::string("the renderer cannot start: ") + SDL_GetError();
    return WindowResult::Failed;
  }
  SDL_SetWindowMinimumSize(sdl.window, 320, 180);

  auto audio = std::make_unique<SdlAudio>();
  std::string audioError;
  const bool haveAudio = audio->Open(audioError);
  if (haveAudio)
    SetAudio(audio.get());
  else
    Log::Info("no audio device (" + audioError + "): the game runs silent");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info(std::string("no gamepad support (") + SDL_GetError() +
              "): touch, mouse and keys only");

  SdlCanvas canvas(sdl.renderer, font);
  // SDL's software renderer fills shapes slowly: there our own canvas paints the frame.
  bool ownCanvas = UploadedFrame::Wanted(sdl.renderer);
  UploadedFrame uploaded(sdl.renderer);
  SdlInput input;
  auto syncSize = [&](bool asEvent) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    input.SetScale(ww > 0 ? static_cast<float>(pw) / ww : 1,
                   wh > 0 ? static_cast<float>(ph) / wh : 1, pw, ph);
    if (pw <= 0 || ph <= 0) return;
    if (asEvent)
      engine.input().Push(InputEvent::Screen(pw, ph));
    else
      engine.input().SetScreenSize(pw, ph);
  };
  syncSize(false);
  if (hooks.onStarted) hooks.onStarted();

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;
  bool shotTaken = options.screenshotFile.empty();
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          running = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          if (hooks.onBackground) hooks.onBackground();
          audio->Pause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          audio->Pause(false);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              engine.input().Push(InputEvent::FocusLost());
              if (hooks.onFocusLost) hooks.onFocusLost();
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              if (hooks.onBackground) hooks.onBackground();
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              syncSize(true);
              break;
            default:
              break;
          }
          break;
        default:
          for (InputEvent& ev : input.Translate(e)) engine.input().Push(std::move(ev));
          break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    owed += static_cast<double>(now - last) / frequency;
    last = now;
    int ticks = 0;
    while (owed >= Engine::kTickSeconds && ticks < kMaxTicksPerFrame) {
      engine.Tick();
      owed -= Engine::kTickSeconds;
      ++ticks;
    }
    if (ticks == kMaxTicksPerFrame) owed = 0;
    if (Application::quitRequested()) running = false;  // the game's own quit button
    if (ticks == 0) {
      SDL_Delay(1);  // nothing new to draw until the next tick is due
      continue;
    }

    if (ownCanvas) {
      std::string error;
      SoftwareCanvas* own = uploaded.Begin(error);
      if (own) PaintFrame(engine, *own);
      if (!own || !uploaded.Finish(error)) {
        Log::Info(error + ": drawing through SDL instead");
        ownCanvas = false;
      }
    }
    if (!ownCanvas) {
      canvas.BeginFrame();
      PaintFrame(engine, canvas);
      canvas.Flush();
    }
    const double played = engine.frameCount() * Engine::kTickSeconds;
    if (!shotTaken && played >= options.screenshotAtSeconds) {
      shotTaken = true;
      std::string error;
      if (!SaveWindowPicture(sdl.renderer, options.screenshotFile, error)) Log::Error(error);
      if (options.quitAfterScreenshot) running = false;
    }
    SDL_RenderPresent(sdl.renderer);
    if (options.quitAfterSeconds > 0 && played >= options.quitAfterSeconds) running = false;
  }
  if (hooks.onQuit) hooks.onQuit();
  SetAudio(nullptr);
  return WindowResult::Closed;
}

}  // namespace sl
