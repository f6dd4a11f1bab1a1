/*
 * Passes frames and actions between two threads under one lock and one condition variable. A frame
 * goes from Blank to Publish, waits in ready_, leaves through Take and comes back to spare_
 * through Return, so its buffers are used again. Waiters with different conditions share the
 * variable, so a change wakes them all and each checks its own.
 */
#include "platform/frame_handover.h"

namespace sl {

void FrameHandover::Post(std::function<void()> action) {
  {
    std::lock_guard hold(lock_);
    posted_.push_back(std::move(action));
  }
  changed_.notify_all();
}

void FrameHandover::SetOutputSize(int width, int height) {
  std::lock_guard hold(lock_);
  width_ = width;
  height_ = height;
}

std::unique_ptr<WrittenFrame> FrameHandover::Take(std::chrono::microseconds wait) {
  std::unique_lock hold(lock_);
  // Counted before the wait, so WaitForWindow learns at once that the window is back. If call 5
  // takes a frame, takenAt_ becomes 5 and the start of call 6 satisfies takes_ > takenAt_.
  ++takes_;
  changed_.notify_all();
  changed_.wait_for(hold, wait, [&] { return ready_ || ended_; });
  if (ready_) takenAt_ = takes_;
  return std::move(ready_);
}

void FrameHandover::Return(std::unique_ptr<WrittenFrame> frame) {
  if (!frame) return;
  std::lock_guard hold(lock_);
  spare_.push_back(std::move(frame));
}

void FrameHandover::Stop() {
  {
    std::lock_guard hold(lock_);
    stop_ = true;
  }
  changed_.notify_all();
}

bool FrameHandover::gameEnded() const {
  std::lock_guard hold(lock_);
  return ended_;
}

bool FrameHandover::stopRequested() const {
  std::lock_guard hold(lock_);
  return stop_;
}

void FrameHandover::Sleep(std::chrono::microseconds wait) {
  std::unique_lock hold(lock_);
  changed_.wait_for(hold, wait, [&] { return stop_; });
}

void FrameHandover::RunPosted() {
  {
    std::lock_guard hold(lock_);
    // After the swap new posts land in posted_, so an action that posts does not disturb the loop
    // over running_.
    running_.swap(posted_);
  }
  // Run without the lock: an action may take long (a store flush) or post again.
  for (auto& action : running_) action();
  running_.clear();
}

std::unique_ptr<WrittenFrame> FrameHandover::Blank() {
  std::unique_ptr<WrittenFrame> frame;
  int w = 1, h = 1;
  {
    std::lock_guard hold(lock_);
    if (!spare_.empty()) {
      frame = std::move(spare_.back());
      spare_.pop_back();
    }
    w = width_;
    h = height_;
  }
  if (!frame) frame = std::make_unique<WrittenFrame>();
  frame->list.Reset(w, h);
  frame->played = 0;
  return frame;
}

void FrameHandover::Publish(std::unique_ptr<WrittenFrame> frame) {
  {
    std::lock_guard hold(lock_);
    // The window has not taken the last one yet: it is late, and gets the newest.
    if (ready_) spare_.push_back(std::move(ready_));
    ready_ = std::move(frame);
  }
  changed_.notify_all();
}

bool FrameHandover::WaitForWindow() {
  std::unique_lock hold(lock_);
  changed_.wait(hold, [&] { return stop_ || (!ready_ && takes_ > takenAt_) || !posted_.empty(); });
  // Tested again because posted work also ends the wait; a stop or a returned window wins when
  // both hold.
  return stop_ || (!ready_ && takes_ > takenAt_);
}

void FrameHandover::EndGame() {
  {
    std::lock_guard hold(lock_);
    ended_ = true;
  }
  changed_.notify_all();
}

}  // namespace sl
