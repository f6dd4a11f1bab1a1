// Timed routines: straight sequences of steps with waits, written as C++20 coroutines.
//   Routine Blink() { Hide(); co_await Wait(0.5f); Show(); }
// A routine belongs to the component that started it and runs its first step at once.
#pragma once
#include <exception>
#include <utility>

#include "platform/coroutine.h"

namespace sl {

enum class WaitKind { None, NextFrame, Game, Unscaled };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return bool(h_); }

 private:
  Handle h_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits t seconds of game time, counted from the next tick; t <= 0 resumes next tick.
inline WaitAwaiter Wait(double seconds) {
  return {seconds <= 0 ? WaitKind::NextFrame : WaitKind::Game, seconds};
}
// Waits t seconds of unscaled time (goes on while the game is paused).
inline WaitAwaiter WaitUnscaled(double seconds) {
  return {seconds <= 0 ? WaitKind::NextFrame : WaitKind::Unscaled, seconds};
}
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace sl
