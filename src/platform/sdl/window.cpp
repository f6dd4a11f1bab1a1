#include "platform/sdl/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_view.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/surface_frame.h"
#include "platform/sdl/uploaded_frame.h"

namespace sl {

namespace {

// How the window draws a written frame: on the software path the game's canvas into the
// window's surface (or, failing that, into one texture of SDL's software renderer); on the
// accelerated renderers SDL's own drawing of the frame's calls.
class WindowPainter {
 public:
  WindowPainter(const SlWindowHost& host, SDL_Window* window, SDL_Renderer*& renderer,
                std::string font)
      : host_(host), window_(window), renderer_(renderer), font_(std::move(font)) {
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

  // Draws the taken frame; a way that fails gives way to the next, saying why in note.
  void Draw(std::string& note) {
    std::string error;
    SlPixels target{};
    if (way_ == Way::Surface) {
      if (surface_.Begin(target, error)) {
        host_.paintPixels(host_.context, &target);
        return;
      }
      note = error + ": drawing through SDL's software renderer instead";
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      way_ = renderer_ ? Way::Uploaded : Way::None;
    }
    if (way_ == Way::Uploaded) {
      if (!uploaded_) uploaded_ = std::make_unique<UploadedFrame>(renderer_);
      if (uploaded_->Begin(target, error)) {
        host_.paintPixels(host_.context, &target);
        if (uploaded_->Finish(error)) return;
      }
      note = error + ": drawing through SDL instead";
      way_ = Way::Sdl;
    }
    if (way_ == Way::Sdl) {
      if (!sdl_) sdl_ = std::make_unique<SdlCanvas>(renderer_, font_);
      SlDrawView view{};
      host_.drawView(host_.context, &view);
      sdl_->BeginFrame();
      ReplayDrawView(view, *sdl_, scratch_);
      sdl_->Flush();
    }
  }

  // The window's picture as r g b a rows from the top; false, saying why, without one.
  bool Read(std::vector<std::uint8_t>& rgba, int& w, int& h, std::string& error) {
    if (way_ == Way::Surface) {
      if (surface_.Read(rgba, w, h)) return true;
      error = "the window has no picture yet";
      return false;
    }
    if (!renderer_) {
      error = "the window has no renderer";
      return false;
    }
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) !=
        0) {
      error = std::string("cannot read the window's picture (") + SDL_GetError() + ")";
      return false;
    }
    return true;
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

  const SlWindowHost& host_;
  SDL_Window* window_;
  SDL_Renderer*& renderer_;  // the session's, which destroys it
  std::string font_;
  Way way_ = Way::Sdl;
  SurfaceFrame surface_{window_};
  std::unique_ptr<UploadedFrame> uploaded_;
  std::unique_ptr<SdlCanvas> sdl_;
  DrawScratch scratch_;
};

// Everything of one open window; the process has at most one.
struct Session {
  SlWindowHost host{};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<WindowPainter> painter;
  std::unique_ptr<SdlInput> input;
  ~Session() {
    painter.reset();
    input.reset();
    audio.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void Log(std::int32_t level, const std::string& line) const {
    if (!line.empty()) host.log(host.context, level, line.c_str());
  }

  void SyncSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    painter->OutputSize(pw, ph);
    SDL_GetWindowSize(window, &ww, &wh);
    input->SetScale(ww > 0 ? static_cast<float>(pw) / ww : 1,
                    wh > 0 ? static_cast<float>(ph) / wh : 1, pw, ph);
    if (pw > 0 && ph > 0) host.outputSize(host.context, pw, ph);
  }

  void Push(const InputEvent& ev) const {
    const bool pad = ev.kind == InputEventKind::PadButtonDown ||
                     ev.kind == InputEventKind::PadButtonUp || ev.kind == InputEventKind::PadAxis;
    const SlInputEvent e{static_cast<std::int32_t>(ev.kind),
                         pad ? nullptr : ev.name.c_str(),
                         ev.id,
                         ev.x,
                         ev.y,
                         ev.value};
    host.pushInput(host.context, &e);
  }
};

std::unique_ptr<Session> session;

#ifdef __EMSCRIPTEN__
// A page hidden (a phone's home button, another tab) or closing: its frame callback may never
// run again, so the game hears of it inside the browser's own event, while it can still save.
int PageWatch(void*, SDL_Event* e) {
  if (!session) return 0;
  Session& s = *session;
  const bool hidden = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN;
  const bool shown = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN;
  if (hidden || e->type == SDL_APP_TERMINATING) {
    s.host.moment(s.host.context, SL_MOMENT_FOCUS_LOST);
    s.host.moment(s.host.context, SL_MOMENT_BACKGROUND);
    if (s.audio) s.audio->Pause(true);
  } else if (shown && s.audio) {
    s.audio->Pause(false);
  }
  return 0;
}
#endif

std::int32_t Say(std::int32_t result, const std::string& why, char* message,
                 std::uint32_t capacity) {
  if (message && capacity > 0) {
    std::strncpy(message, why.c_str(), capacity - 1);
    message[capacity - 1] = '\0';
  }
  return result;
}

// The window did not open: what was started of it goes again.
std::int32_t Refuse(std::int32_t result, const std::string& why, char* message,
                    std::uint32_t capacity) {
  session.reset();
  return Say(result, why, message, capacity);
}

}  // namespace

std::int32_t WindowOpen(const SlWindowHost* host, const SlWindowConfig* config, char* message,
                        std::uint32_t capacity) {
  if (!host || host->version != SL_WINDOW_SEAM_VERSION || host->size < sizeof(SlWindowHost))
    return Say(SL_WINDOW_FAILED,
               std::string(kWindowModuleFile) + " speaks version " +
                   std::to_string(SL_WINDOW_SEAM_VERSION) + " of the window seam, the game " +
                   std::to_string(host ? host->version : 0) + " (a module from another build?)",
               message, capacity);
  if (session) return Say(SL_WINDOW_FAILED, "a window is already open", message, capacity);

  // Touch and mouse stay apart: a finger is never also the pointer, nor the mouse a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef __EMSCRIPTEN__
  // The page's keys (reload, zoom, the address bar) stay the browser's.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#else
  // Without a desktop session SDL may still start a driver that draws nowhere; a player
  // would see nothing, so that counts as no display (unless a driver is asked for by name).
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return Refuse(SL_WINDOW_NO_DISPLAY, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)",
                  message, capacity);
#endif
  session = std::make_unique<Session>();
  Session& s = *session;
  s.host = *host;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Refuse(SL_WINDOW_NO_DISPLAY, std::string("no display: ") + SDL_GetError(), message,
                  capacity);
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !std::getenv("SDL_VIDEODRIVER"))
    return Refuse(SL_WINDOW_NO_DISPLAY,
                  std::string("no display (only the ") + driver + " video driver started)", message,
                  capacity);
  if (!TextStart())
    return Refuse(SL_WINDOW_FAILED, std::string("text cannot start: ") + TTF_GetError(), message,
                  capacity);
  s.window =
      SDL_CreateWindow(config->title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config->width,
                       config->height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window)
    return Refuse(SL_WINDOW_NO_DISPLAY, std::string("no display: ") + SDL_GetError(), message,
                  capacity);
#ifdef __EMSCRIPTEN__
  // The browser's frame callback already keeps to the screen's refresh.
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
#else
  s.renderer =
      SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#endif
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer)
    return Refuse(SL_WINDOW_FAILED, std::string("the renderer cannot start: ") + SDL_GetError(),
                  message, capacity);
  SDL_SetWindowMinimumSize(s.window, 320, 180);

  s.audio = std::make_unique<SdlAudio>();
  std::string audioError;
  if (s.audio->Open(audioError)) {
    const SlAudioOut out = s.audio->Table();
    s.host.setAudio(s.host.context, &out);
  } else {
    s.Log(SL_LOG_INFO, "no audio device (" + audioError + "): the game runs silent");
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    s.Log(SL_LOG_INFO,
          std::string("no gamepad support (") + SDL_GetError() + "): touch, mouse and keys only");

  s.painter = std::make_unique<WindowPainter>(s.host, s.window, s.renderer, config->fontPath);
  s.input = std::make_unique<SdlInput>();
  s.SyncSize();
#ifdef __EMSCRIPTEN__
  SDL_AddEventWatch(PageWatch, nullptr);
#endif
  return SL_WINDOW_CLOSED;
}

std::int32_t WindowFrame() {
  if (!session) return 0;
  Session& s = *session;
  const SlWindowHost& host = s.host;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        return 0;
      case SDL_APP_WILLENTERBACKGROUND:
        host.moment(host.context, SL_MOMENT_BACKGROUND);
        s.audio->Pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        s.audio->Pause(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            host.moment(host.context, SL_MOMENT_FOCUS_LOST);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            host.moment(host.context, SL_MOMENT_MINIMISED);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            s.SyncSize();
            break;
          default:
            break;
        }
        break;
      default:
        for (const InputEvent& ev : s.input->Translate(e)) s.Push(ev);
        break;
    }
  }
  const std::int32_t taken = host.takeFrame(host.context);
  if (taken == SL_TAKE_ENDED) return 0;  // the game's own quit button, or a fault
  if (taken != SL_TAKE_FRAME) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 drawStart = SDL_GetPerformanceCounter();
  std::string drawNote;
  s.painter->Draw(drawNote);
  const Uint64 drawEnd = SDL_GetPerformanceCounter();
  s.Log(SL_LOG_INFO, drawNote);
  const std::int32_t wish = host.frameDrawn(host.context);
  if (wish & SL_FRAME_SAVE_PICTURE) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (s.painter->Read(rgba, w, h, error))
      host.savePicture(host.context, rgba.data(), w, h);
    else
      s.Log(SL_LOG_ERROR, error);
  }
  const Uint64 presentStart = SDL_GetPerformanceCounter();
  std::string presentNote;
  s.painter->Present(presentNote);
  const Uint64 presentEnd = SDL_GetPerformanceCounter();
  s.Log(SL_LOG_ERROR, presentNote);
  host.frameShown(host.context, static_cast<float>((drawEnd - drawStart) * 1e6 / frequency),
                  static_cast<float>((presentEnd - presentStart) * 1e6 / frequency));
  return (wish & SL_FRAME_CLOSE) ? 0 : 1;
}

void WindowClose() {
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(PageWatch, nullptr);
#endif
  if (session && session->audio) session->host.setAudio(session->host.context, nullptr);
  session.reset();
}

}  // namespace sl
