// The game's side of the window seam: the host table the window module calls, over one
// engine. With two threads (the desktop) the engine ticks on a thread of its own (RunGame)
// and the module's calls reach it through a FrameHandover; with one (a browser page calling
// back once per frame) each frame the module asks for runs the ticks owed first, right there.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/frame_handover.h"
#include "platform/frame_stats.h"
#include "platform/window_module.h"
#include "platform/window_seam.h"

namespace sl {

class Engine;

// The module's audio device as the game's AudioOut.
class SeamAudio : public AudioOut {
 public:
  explicit SeamAudio(const SlAudioOut& out) : out_(out) {}
  void AddClip(const std::string& name, std::vector<float> samples, int sampleRate) override;
  bool HasClip(const std::string& name) const override;
  bool keepsSamples() const override;
  void PlayClip(const std::string& name, float volume) override;
  void PlayMusic(const std::string& name, bool loop) override;
  void StopMusic() override;
  bool musicPlaying() const override;
  void SetMusicVolume(float volume) override;

 private:
  SlAudioOut out_;
};

class WindowHost {
 public:
  enum class Threads { One, Two };
  WindowHost(Engine& engine, const WindowOptions& options, const WindowHooks& hooks,
             Threads threads);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the module's window (Closed when it opened; otherwise why not, in message).
  WindowResult Open(const SlWindowModule& module, std::string& message);
  // Two threads: from here on the engine belongs to the game's thread, which runs RunGame
  // (the game's loop, until the window closes or the game quits).
  void HandOverToGameThread();
  void RunGame();
  FrameHandover& handover() { return handover_; }
  // One thread: the first call starts the game; false once the window is to close.
  bool Frame();
  // The audio device let go, then the window closed (one thread: the game told first).
  void Close();

  const SlWindowHost& table() const { return table_; }

 private:
  static WindowHost& Of(void* context) { return *static_cast<WindowHost*>(context); }
  static void Log(void* context, std::int32_t level, const char* line);
  static void SetAudio(void* context, const SlAudioOut* audio);
  static void OutputSize(void* context, std::int32_t width, std::int32_t height);
  static void PushInput(void* context, const SlInputEvent* event);
  static void Moment(void* context, std::int32_t moment);
  static std::int32_t TakeFrame(void* context);
  static void PaintPixels(void* context, const SlPixels* target);
  static void DrawView(void* context, SlDrawView* out);
  static std::int32_t FrameDrawn(void* context);
  static void SavePicture(void* context, const std::uint8_t* rgba, std::int32_t width,
                          std::int32_t height);
  static void FrameShown(void* context, float paintMicros, float presentMicros);
  void ReportStats();  // the second's line, when one is due

  // Runs on the engine's side: posted with two threads, at once with one.
  void OnGame(std::function<void()> action);
  // The time passed since the last call, at the options' pace, added to what is owed.
  void Accrue();
  // The ticks owed (at most a few: after a stall the game slows down rather than racing);
  // how many ran.
  int TickOwed();
  void WriteFrame(WrittenFrame& frame);

  Engine& engine_;
  WindowOptions options_;
  WindowHooks hooks_;
  Threads threads_;
  SlWindowHost table_{};
  const SlWindowModule* module_ = nullptr;
  FrameHandover handover_;
  std::unique_ptr<WrittenFrame> taken_;
  std::unique_ptr<SeamAudio> audio_;
  int width_ = 1, height_ = 1;
  bool gameStarted_ = false, ended_ = false, shotTaken_ = false, open_ = false;
  std::chrono::steady_clock::time_point last_{};
  double owed_ = 0;
  // The engine's side (the game's thread with two).
  bool statsOn_ = false;
  FrameStats stats_;
  std::string statsLine_;
};

}  // namespace sl
