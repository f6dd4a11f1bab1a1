#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_painter.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/frame_handover.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/surface_frame.h"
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

bool SaveRendererPicture(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) != 0) {
    error = path + ": cannot read the window's picture (" + SDL_GetError() + ")";
    return false;
  }
  return WritePngRgba(path, w, h, rgba.data(), error);
}

// How the window's thread draws a written frame: on the software path our own canvas into
// the window's surface (or, failing that, into one texture of SDL's software renderer); on
// the accelerated renderers SDL's own drawing.
class WindowPainter {
 public:
  WindowPainter(SDL_Window* window, SDL_Renderer*& renderer, std::string font)
      : window_(window), renderer_(renderer), font_(std::move(font)) {
    if (!UploadedFrame::Wanted(renderer_)) {
      way_ = Way::Sdl;
    } else if (IsSoftware(renderer_)) {
      // The surface is the software renderer's own target: paint there without it.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      way_ = Way::Surface;
    } else {
      way_ = Way::Uploaded;  // asked for by name on an accelerated renderer
    }
  }

  // The output's size in pixels.
  void OutputSize(int& w, int& h) const {
    if (renderer_)
      SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
      SDL_GetWindowSizeInPixels(window_, &w, &h);
  }

  // Draws the frame; a way that fails gives way to the next, saying why in note.
  void Draw(const DrawList& list, std::string& note) {
    std::string error;
    if (way_ == Way::Surface) {
      if (SoftwareCanvas* canvas = surface_.Begin(error)) {
        list.Replay(*canvas);
        return;
      }
      note = error + ": drawing through SDL's software renderer instead";
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      way_ = renderer_ ? Way::Uploaded : Way::None;
    }
    if (way_ == Way::Uploaded) {
      if (!uploaded_) uploaded_ = std::make_unique<UploadedFrame>(renderer_);
      if (SoftwareCanvas* canvas = uploaded_->Begin(error)) {
        list.Replay(*canvas);
        if (uploaded_->Finish(error)) return;
      }
      note = error + ": drawing through SDL instead";
      way_ = Way::Sdl;
    }
    if (way_ == Way::Sdl) {
      if (!sdl_) sdl_ = std::make_unique<SdlCanvas>(renderer_, font_);
      sdl_->BeginFrame();
      list.Replay(*sdl_);
      sdl_->Flush();
    }
  }

  bool Save(const std::string& path, std::string& error) {
    if (way_ == Way::Surface) {
      std::vector<std::uint8_t> rgba;
      int w = 0, h = 0;
      if (!surface_.Read(rgba, w, h)) {
        error = path + ": the window has no picture yet";
        return false;
      }
      return WritePngRgba(path, w, h, rgba.data(), error);
    }
    if (!renderer_) {
      error = path + ": the window has no renderer";
      return false;
    }
    return SaveRendererPicture(renderer_, path, error);
  }

  void Present(std::string& note) {
    std::string error;
    if (way_ == Way::Surface) {
      if (!surface_.Finish(error)) note = error;
    } else if (renderer_) {
      SDL_RenderPresent(renderer_);
    }
  }

 private:
  enum class Way { Surface, Uploaded, Sdl, None };
  static bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
           (info.name && std::strcmp(info.name, "software") == 0);
  }

  SDL_Window* window_;
  SDL_Renderer*& renderer_;  // the session's, which destroys it
  std::string font_;
  Way way_ = Way::Sdl;
  SurfaceFrame surface_{window_};
  std::unique_ptr<UploadedFrame> uploaded_;
  std::unique_ptr<SdlCanvas> sdl_;
};

// The game's thread: the engine's ticks at 60 Hz of the wall clock, each batch followed by
// its frame written down for the window.
void RunGame(Engine& engine, FrameHandover& handover, const WindowHooks& hooks) {
  if (hooks.onStarted) hooks.onStarted();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;
  while (!handover.stopRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    owed += static_cast<double>(now - last) / frequency;
    last = now;
    if (owed < Engine::kTickSeconds) {
      handover.Sleep(
          std::chrono::microseconds(static_cast<long>((Engine::kTickSeconds - owed) * 1e6) + 1));
      continue;
    }
    handover.RunPosted();  // what happened in the window since the last tick
    int ticks = 0;
    while (owed >= Engine::kTickSeconds && ticks < kMaxTicksPerFrame) {
      engine.Tick();
      owed -= Engine::kTickSeconds;
      ++ticks;
    }
    if (ticks == kMaxTicksPerFrame) owed = 0;
    if (Application::quitRequested()) break;  // the game's own quit button
    std::unique_ptr<WrittenFrame> frame = handover.Blank();
    PaintFrame(engine, frame->list);
    frame->played = engine.frameCount() * Engine::kTickSeconds;
    handover.Publish(std::move(frame));
  }
  handover.RunPosted();
  if (hooks.onQuit) hooks.onQuit();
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

  WindowPainter painter(sdl.window, sdl.renderer, font);
  FrameHandover handover;
  SdlInput input;
  // From here on the engine belongs to the game's thread: the window only posts to it.
  auto syncSize = [&](bool asEvent) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    painter.OutputSize(pw, ph);
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    input.SetScale(ww > 0 ? static_cast<float>(pw) / ww : 1,
                   wh > 0 ? static_cast<float>(ph) / wh : 1, pw, ph);
    if (pw <= 0 || ph <= 0) return;
    handover.SetOutputSize(pw, ph);
    if (asEvent)
      handover.Post([&engine, pw, ph] { engine.input().Push(InputEvent::Screen(pw, ph)); });
    else
      engine.input().SetScreenSize(pw, ph);
  };
  syncSize(false);

  std::exception_ptr gameFault;
  // Ends with the window however it leaves: closing first, then waiting for the game.
  struct GameThread {
    FrameHandover& handover;
    std::thread thread;
    ~GameThread() {
      handover.Stop();
      if (thread.joinable()) thread.join();
    }
  } game{handover, std::thread([&] {
           try {
             RunGame(engine, handover, hooks);
           } catch (...) {
             gameFault = std::current_exception();
           }
           handover.EndGame();
         })};
  auto post = [&](std::function<void()> action) {
    if (action) handover.Post(std::move(action));
  };
  auto note = [&](const std::string& text, bool fault) {
    if (!text.empty()) post([text, fault] { fault ? Log::Error(text) : Log::Info(text); });
  };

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
          // The system may stop the process once this event returns: wait (a while) for the
          // game's thread to have flushed.
          if (hooks.onBackground && !handover.gameEnded()) {
            auto done = std::make_shared<std::promise<void>>();
            std::future<void> flushed = done->get_future();
            post([&hooks, done] {
              hooks.onBackground();
              done->set_value();
            });
            flushed.wait_for(std::chrono::seconds(2));
          }
          audio->Pause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          audio->Pause(false);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              post([&engine] { engine.input().Push(InputEvent::FocusLost()); });
              post(hooks.onFocusLost);
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              post(hooks.onBackground);
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              syncSize(true);
              break;
            default:
              break;
          }
          break;
        default:
          for (InputEvent& ev : input.Translate(e))
            post([&engine, ev = std::move(ev)]() mutable { engine.input().Push(std::move(ev)); });
          break;
      }
    }
    if (handover.gameEnded()) break;  // the game's own quit button, or a fault
    // Nothing new to draw until the next tick is due; events are read again meanwhile.
    std::unique_ptr<WrittenFrame> frame = handover.Take(std::chrono::milliseconds(2));
    if (!frame) continue;
    std::string drawNote;
    painter.Draw(frame->list, drawNote);
    note(drawNote, false);
    if (!shotTaken && frame->played >= options.screenshotAtSeconds) {
      shotTaken = true;
      std::string error;
      if (!painter.Save(options.screenshotFile, error)) note(error, true);
      if (options.quitAfterScreenshot) running = false;
    }
    std::string presentNote;
    painter.Present(presentNote);
    note(presentNote, true);
    if (options.quitAfterSeconds > 0 && frame->played >= options.quitAfterSeconds) running = false;
    handover.Return(std::move(frame));
  }
  handover.Stop();
  game.thread.join();
  SetAudio(nullptr);
  if (gameFault) std::rethrow_exception(gameFault);
  return WindowResult::Closed;
}

}  // namespace sl
