/*
 * Gives the window module its table of plain C callbacks and runs one engine behind them. Log
 * lines, input events and window moments go in through OnGame, which runs them at once or queues
 * them for the game's thread. Frames come out through taken_: TakeFrame fills it, PaintPixels or
 * DrawView reads it, and FrameDrawn answers with what the window should do next. Both loops share
 * the same clock: Accrue adds the time owed and TickOwed spends it in whole ticks. Open has to
 * succeed before Frame or Close do anything.
 */
#include "platform/window_host.h"

#include <future>
#include <memory>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"

namespace sl {

namespace {
constexpr int kMaxTicksPerFrame = 5;  // after a stall the game slows down rather than racing
}

// samples belongs to this call and is freed when it ends, so the pointer handed over is good only
// for the length of the call.
void SeamAudio::AddClip(const std::string& name, std::vector<float> samples, int sampleRate) {
  out_.addClip(out_.context, name.c_str(), samples.data(), samples.size(), sampleRate);
}
bool SeamAudio::HasClip(const std::string& name) const {
  return out_.hasClip(out_.context, name.c_str()) != 0;
}
bool SeamAudio::keepsSamples() const { return out_.keepsSamples(out_.context) != 0; }
void SeamAudio::PlayClip(const std::string& name, float volume) {
  out_.playClip(out_.context, name.c_str(), volume);
}
void SeamAudio::PlayMusic(const std::string& name, bool loop) {
  out_.playMusic(out_.context, name.c_str(), loop ? 1 : 0);
}
void SeamAudio::StopMusic() { out_.stopMusic(out_.context); }
bool SeamAudio::musicPlaying() const { return out_.musicPlaying(out_.context) != 0; }
void SeamAudio::SetMusicVolume(float volume) { out_.setMusicVolume(out_.context, volume); }

WindowHost::WindowHost(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
                       Threads threads)
    : engine_(engine), options_(options), hooks_(hooks), threads_(threads) {
  // With no file name the picture counts as taken already, so FrameDrawn never asks for one.
  shotTaken_ = options_.screenshotFile.empty();
  // Filled by position, so the order must match SlWindowHost's fields. The context is this
  // object's address, which Of casts back on each call; the host must therefore stay where it is
  // while the module holds the table.
  table_ = {SL_WINDOW_SEAM_VERSION,   sizeof(SlWindowHost),   this,
            &WindowHost::Log,         &WindowHost::SetAudio,  &WindowHost::OutputSize,
            &WindowHost::PushInput,   &WindowHost::Moment,    &WindowHost::TakeFrame,
            &WindowHost::PaintPixels, &WindowHost::DrawView,  &WindowHost::FrameDrawn,
            &WindowHost::SavePicture, &WindowHost::FrameShown};
  statsOn_ = options_.stats;
}

WindowHost::~WindowHost() { Close(); }

WindowResult WindowHost::Open(const SlWindowModule& module, std::string& message) {
  // The font is looked up before the module is called, so without one no window appears at all.
  const std::string font = GameFontPath(message);
  if (font.empty()) return WindowResult::Failed;
  // The config only points into options_.title and the local font string, so it is good for the
  // open call and no longer.
  const SlWindowConfig config{options_.title.c_str(), options_.width, options_.height,
                              font.c_str()};
  char why[512] = {};
  const std::int32_t result = module.open(&table_, &config, why, sizeof why);
  if (result != SL_WINDOW_CLOSED) {
    message = why;
    return result == SL_WINDOW_NO_DISPLAY ? WindowResult::NoDisplay : WindowResult::Failed;
  }
  module_ = &module;
  open_ = true;
  return WindowResult::Closed;
}

void WindowHost::Close() {
  // A second call, or one after a failed Open, does nothing; the destructor can therefore follow
  // an explicit Close.
  if (!open_) return;
  open_ = false;
  // ended_ means TakeFrame has already called onQuit. With two threads RunGame calls it instead.
  if (threads_ == Threads::One && gameStarted_ && !ended_ && hooks_.onQuit) hooks_.onQuit();
  if (threads_ == Threads::Two) {
    // The game's thread has ended: what the window still says is written here.
    gameStarted_ = false;
    // gameStarted_ is cleared first so that OnGame runs at once again: a line logged during
    // module_->close() would otherwise join a queue that nobody empties any more.
    handover_.RunPosted();
  }
  // The order matters: the game forgets the device, then its wrapper is destroyed, then the module
  // behind both closes.
  sl::SetAudio(nullptr);
  audio_.reset();
  taken_.reset();
  module_->close();
}

void WindowHost::OnGame(std::function<void()> action) {
  // An empty action is dropped here, so hooks that were left unset can be passed without a check.
  if (!action) return;
  if (threads_ == Threads::Two && gameStarted_)
    handover_.Post(std::move(action));
  else
    action();
}

void WindowHost::Accrue() {
  const auto now = std::chrono::steady_clock::now();
  // An empty last_ means no call came before, so the first one adds no time. Later, 10 ms of wall
  // clock at pace 4 adds 0.04 s of game time.
  if (last_ == std::chrono::steady_clock::time_point{}) last_ = now;
  owed_ += std::chrono::duration<double>(now - last_).count() * options_.pace;
  last_ = now;
}

int WindowHost::TickOwed() {
  // Faster than the wall clock, one tick at a time: the window's events come between.
  const int most = options_.pace == 1 ? kMaxTicksPerFrame : 1;
  int ticks = 0;
  while (owed_ >= Engine::kTickSeconds && ticks < most) {
    const auto start = FrameStats::Clock::now();
    engine_.Tick();
    if (statsOn_) stats_.Add(FrameStats::Tick, MicrosSince(start));
    owed_ -= Engine::kTickSeconds;
    ++ticks;
  }
  // At pace 1, 5.5 ticks owed runs 5 and keeps the half for the next call, while 7 owed runs 5 and
  // drops the other 2.
  if (ticks == most && owed_ >= Engine::kTickSeconds) owed_ = 0;
  return ticks;
}

void WindowHost::WriteFrame(WrittenFrame& frame) {
  const auto start = FrameStats::Clock::now();
  PaintFrame(engine_, frame.list);
  // Game time, counted in ticks and not by the clock; FrameDrawn compares it with the options'
  // screenshot and quit times.
  frame.played = engine_.frameCount() * Engine::kTickSeconds;
  if (!statsOn_) return;
  // Measured before the line of figures is drawn, so the cost of showing it is not counted.
  stats_.Add(FrameStats::Record, MicrosSince(start));
  ReportStats();
  if (statsLine_.empty()) return;
  // Along the bottom edge, below the controls and clear of the match's bars.
  const float size = 13, h = 18, w = frame.list.MeasureText(statsLine_, size).x + 12;
  // The box is 12 wider than the text, which starts at 6 and so has 6 free on either side.
  frame.list.FillRect({0, 0, w, h}, {0, 0, 0, 0.6f});
  frame.list.DrawText(statsLine_, {6, 0, w, h}, size, {1, 1, 0.6f, 1}, TextAlign::Left);
}

void WindowHost::ReportStats() {
  std::string line = stats_.Line(FrameStats::Clock::now());
  // No line is due yet: statsLine_ keeps the last one, which WriteFrame goes on drawing until the
  // next report.
  if (line.empty()) return;
  Log::Info("frame: " + line);
  statsLine_ = std::move(line);
}

void WindowHost::FrameShown(void* context, float paintMicros, float presentMicros) {
  WindowHost& host = Of(context);
  // statsOn_ and stats_ belong to the engine's side, so even the check for whether they are on
  // waits until the action runs there.
  host.OnGame([&host, paintMicros, presentMicros] {
    if (!host.statsOn_) return;
    host.stats_.Add(FrameStats::Paint, paintMicros);
    host.stats_.Add(FrameStats::Present, presentMicros);
    host.stats_.FrameShown();
  });
}

// The game's thread: the engine's ticks at the options' pace, each batch followed by its frame
// written down for the window.
void WindowHost::RunGame() {
  if (hooks_.onStarted) hooks_.onStarted();
  // Set after onStarted, so the time spent loading is not owed as ticks.
  last_ = std::chrono::steady_clock::now();
  while (!handover_.stopRequested()) {
    Accrue();
    if (owed_ < Engine::kTickSeconds) {
      // owed_ is in game seconds, the sleep in wall time: 0.01 s short at pace 2 sleeps 5000
      // microseconds. The 1 added below makes up for the fraction the cast cuts off.
      const double wait = (Engine::kTickSeconds - owed_) / options_.pace;
      handover_.Sleep(std::chrono::microseconds(static_cast<long>(wait * 1e6) + 1));
      continue;
    }
    handover_.RunPosted();  // what happened in the window since the last tick
    TickOwed();
    // Leaves before a frame is written, so the tick that asked to quit is never shown.
    if (Application::quitRequested()) break;  // the game's own quit button
    std::unique_ptr<WrittenFrame> frame = handover_.Blank();
    WriteFrame(*frame);
    handover_.Publish(std::move(frame));
    // At any other pace the next batch waits for the window. Posted actions still run meanwhile,
    // so a background moment waiting on its flush is not held up.
    if (options_.pace != 1)
      while (!handover_.WaitForWindow()) handover_.RunPosted();
  }
  // Events posted since the last tick are handled before onQuit, which stays the last thing the
  // game does.
  handover_.RunPosted();
  if (hooks_.onQuit) hooks_.onQuit();
}

// Only a flag, but it turns OnGame from running to posting, so it has to be set before the game's
// thread starts.
void WindowHost::HandOverToGameThread() { gameStarted_ = true; }

bool WindowHost::Frame() {
  if (!open_) return false;
  return module_->frame() != 0;
}

void WindowHost::Log(void* context, std::int32_t level, const char* line) {
  const LogLevel l = level == SL_LOG_ERROR     ? LogLevel::Error
                     : level == SL_LOG_WARNING ? LogLevel::Warning
                                               : LogLevel::Info;
  // Copied, since the action may run after the caller's line is gone. A null line becomes an empty
  // one, and an unknown level counts as Info.
  std::string text = line ? line : "";
  // The log is the game thread's: a line from the window joins it there.
  Of(context).OnGame([l, text = std::move(text)] { Log::Write(l, text); });
}

void WindowHost::SetAudio(void* context, const SlAudioOut* audio) {
  WindowHost& host = Of(context);
  // The old device is let go before the new one is looked at, so a null table or a null context
  // leaves the game without audio.
  sl::SetAudio(nullptr);
  host.audio_.reset();
  if (!audio || !audio->context) return;
  host.audio_ = std::make_unique<SeamAudio>(*audio);
  sl::SetAudio(host.audio_.get());
}

void WindowHost::OutputSize(void* context, std::int32_t width, std::int32_t height) {
  WindowHost& host = Of(context);
  // A size of zero or less is ignored and the last good one stays.
  if (width <= 0 || height <= 0) return;
  host.width_ = width;
  host.height_ = height;
  host.handover_.SetOutputSize(width, height);
  // Before the start the size is set directly, ready for onStarted. Later it travels as an event,
  // so it keeps its place among the other input.
  if (!host.gameStarted_) {
    host.engine_.input().SetScreenSize(width, height);
    return;
  }
  Engine& engine = host.engine_;
  host.OnGame([&engine, width, height] { engine.input().Push(InputEvent::Screen(width, height)); });
}

void WindowHost::PushInput(void* context, const SlInputEvent* e) {
  InputEvent ev;
  ev.kind = static_cast<InputEventKind>(e->kind);
  ev.name = e->name ? e->name : "";
  ev.id = e->id;
  ev.x = e->x;
  ev.y = e->y;
  ev.value = e->value;
  const bool button =
      ev.kind == InputEventKind::PadButtonDown || ev.kind == InputEventKind::PadButtonUp;
  // A nameless pad event carries an index in x: x of 2 takes the third name in the list. x is then
  // cleared, as it was never a position.
  if (!e->name && (button || ev.kind == InputEventKind::PadAxis)) {
    const std::vector<std::string>& names = button ? PadButtonNames() : PadAxisNames();
    if (e->x < 0 || e->x >= static_cast<int>(names.size())) return;  // one the game has no name for
    ev.name = names[static_cast<std::size_t>(e->x)];
    ev.x = 0;
  }
  WindowHost& host = Of(context);
  host.OnGame([&host, ev = std::move(ev)]() mutable {
    // The developer's key for the frame's costs; the game sees it too.
    if (ev.kind == InputEventKind::KeyDown && ev.name == "F3" && host.engine_.devMode()) {
      host.statsOn_ = !host.statsOn_;
      host.statsLine_.clear();
      // Starts from empty figures, so costs from before the switch do not mix with the new ones.
      host.stats_ = FrameStats();
    }
    host.engine_.input().Push(std::move(ev));
  });
}

void WindowHost::Moment(void* context, std::int32_t moment) {
  WindowHost& host = Of(context);
  Engine& engine = host.engine_;
  switch (moment) {
    case SL_MOMENT_FOCUS_LOST:
      host.OnGame([&engine] { engine.input().Push(InputEvent::FocusLost()); });
      host.OnGame(host.hooks_.onFocusLost);
      break;
    case SL_MOMENT_MINIMISED:
      host.OnGame(host.hooks_.onBackground);
      break;
    case SL_MOMENT_BACKGROUND:
      if (!host.hooks_.onBackground) break;
      // Here the hook runs on the calling thread and is finished when this returns, so there is
      // nothing to wait for.
      if (host.threads_ == Threads::One || !host.gameStarted_) {
        host.hooks_.onBackground();
      } else if (!host.handover_.gameEnded()) {
        // The system may stop the process once this returns: wait (a while) for the game's
        // thread to have flushed.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> flushed = done->get_future();
        // The action shares ownership of the promise: if the wait below gives up after 2 seconds,
        // the action may still run later and must find it alive.
        host.handover_.Post([&host, done] {
          host.hooks_.onBackground();
          done->set_value();
        });
        flushed.wait_for(std::chrono::seconds(2));
      }
      break;
    default:
      break;
  }
}

std::int32_t WindowHost::TakeFrame(void* context) {
  WindowHost& host = Of(context);
  if (host.threads_ == Threads::Two) {
    if (host.handover_.gameEnded()) return SL_TAKE_ENDED;  // the game's quit button, or a fault
    // Nothing new to draw until the next tick is due; events are read again meanwhile.
    host.handover_.Return(std::move(host.taken_));
    host.taken_ = host.handover_.Take(std::chrono::milliseconds(2));
    return host.taken_ ? SL_TAKE_FRAME : SL_TAKE_NONE;
  }
  if (host.ended_) return SL_TAKE_ENDED;
  // onStarted runs inside the first call. last_ is still empty then, so loading time is not owed
  // and that call answers SL_TAKE_NONE.
  if (!host.gameStarted_) {
    host.gameStarted_ = true;
    if (host.hooks_.onStarted) host.hooks_.onStarted();
  }
  host.Accrue();
  if (host.TickOwed() == 0) return SL_TAKE_NONE;
  if (Application::quitRequested()) {
    // Keeps Close from calling onQuit a second time, and later calls from ticking again.
    host.ended_ = true;
    if (host.hooks_.onQuit) host.hooks_.onQuit();
    return SL_TAKE_ENDED;
  }
  // One frame is kept and refilled, at the latest output size.
  if (!host.taken_) host.taken_ = std::make_unique<WrittenFrame>();
  host.taken_->list.Reset(host.width_, host.height_);
  host.WriteFrame(*host.taken_);
  return SL_TAKE_FRAME;
}

void WindowHost::PaintPixels(void* context, const SlPixels* target) {
  WindowHost& host = Of(context);
  if (!host.taken_ || !target || !target->pixels) return;
  SoftwareCanvas canvas(target->pixels, target->width, target->height, target->pitch,
                        target->blueFirst != 0);
  canvas.Replay(host.taken_->list.View());
}

// The view is bare pointers without ownership, so the module must be done with it before
// FrameDrawn or the next TakeFrame. With no frame taken it gets an empty 1 by 1 view.
void WindowHost::DrawView(void* context, SlDrawView* out) {
  WindowHost& host = Of(context);
  if (!out) return;
  if (!host.taken_) {
    *out = {1, 1, nullptr, 0, nullptr, nullptr};
    return;
  }
  *out = host.taken_->list.View();
}

std::int32_t WindowHost::FrameDrawn(void* context) {
  WindowHost& host = Of(context);
  if (!host.taken_) return 0;
  // Read now, because with two threads the frame is handed back before the return.
  const double played = host.taken_->played;
  std::int32_t wish = 0;
  // The first frame at or past the time asks for the picture, and only that one: with 1 second
  // set, a frame at 0.99 does not and the next at 1.01 does.
  if (!host.shotTaken_ && played >= host.options_.screenshotAtSeconds) {
    host.shotTaken_ = true;
    wish |= SL_FRAME_SAVE_PICTURE;
    if (host.options_.quitAfterScreenshot) wish |= SL_FRAME_CLOSE;
  }
  if (host.options_.quitAfterSeconds > 0 && played >= host.options_.quitAfterSeconds)
    wish |= SL_FRAME_CLOSE;
  if (host.threads_ == Threads::Two) host.handover_.Return(std::move(host.taken_));
  return wish;
}

void WindowHost::SavePicture(void* context, const std::uint8_t* rgba, std::int32_t width,
                             std::int32_t height) {
  WindowHost& host = Of(context);
  std::string error;
  // With no pixels nothing is written and error stays empty, which selects the message about a
  // missing picture.
  if (!rgba || !WritePngRgba(host.options_.screenshotFile, width, height, rgba, error))
    Log(context, SL_LOG_ERROR,
        (error.empty() ? host.options_.screenshotFile + ": the window has no picture yet" : error)
            .c_str());
}

}  // namespace sl
