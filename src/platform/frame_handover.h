// Where the window's two threads meet. The game's thread owns the engine: it runs the ticks
// and writes each frame down as a draw list. The window's thread owns SDL: it polls events,
// draws the written frames and presents them. Events and the window's moments go to the
// game's thread as actions, run in the order posted before its next tick; written frames
// come back, the newest replacing one not yet taken.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/draw_list.h"

namespace sl {

struct WrittenFrame {
  DrawList list;
  double played = 0;  // game seconds when it was written
};

class FrameHandover {
 public:
  // The window's side.
  void Post(std::function<void()> action);
  void SetOutputSize(int width, int height);
  // The newest frame not yet taken, waiting up to wait for one; null when none came (or
  // the game has ended). Hand it back with Return once drawn.
  std::unique_ptr<WrittenFrame> Take(std::chrono::microseconds wait);
  void Return(std::unique_ptr<WrittenFrame> frame);
  void Stop();  // the window closes: the game's thread ends after its current tick
  bool gameEnded() const;

  // The game's side.
  bool stopRequested() const;
  // Waits until this much time has passed or the window closes.
  void Sleep(std::chrono::microseconds wait);
  // Runs what the window posted, in order; actions posted meanwhile wait for the next call.
  void RunPosted();
  // An empty frame of the window's size to write into, then handed over with Publish.
  std::unique_ptr<WrittenFrame> Blank();
  void Publish(std::unique_ptr<WrittenFrame> frame);
  // Waits until the window has taken the published frame and come back for the next (it
  // reads its events in between), or closes: true. False when the window posted meanwhile
  // (it may be waiting for that to run).
  bool WaitForWindow();
  void EndGame();  // the game's thread has left its loop

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> posted_, running_;
  std::unique_ptr<WrittenFrame> ready_;
  std::vector<std::unique_ptr<WrittenFrame>> spare_;
  int width_ = 1, height_ = 1;
  bool stop_ = false, ended_ = false;
  std::uint64_t takes_ = 0;    // calls of Take begun
  std::uint64_t takenAt_ = 0;  // the call that took the newest frame
};

}  // namespace sl
