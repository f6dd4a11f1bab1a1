// What each frame costs us, measured on the wall clock and said once a second: frames shown,
// and the median and worst microseconds of the ticks, of writing each frame down, of painting
// it and of showing it. Only measured; nothing the game does reads it.
#pragma once
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace sl {

class FrameStats {
 public:
  enum Part { Tick, Record, Paint, Present, kParts };
  using Clock = std::chrono::steady_clock;

  void Add(Part part, double micros) { samples_[part].push_back(micros); }
  void FrameShown() { ++shown_; }
  // Once a second of the wall clock has passed since the last line (or the first call): the
  // line for that second, and the samples start again. Empty otherwise.
  std::string Line(Clock::time_point now);
  // The median and worst of one part's samples so far, in microseconds (0 without any).
  static std::string Figure(const char* name, std::vector<double> samples);

 private:
  std::array<std::vector<double>, kParts> samples_;
  int shown_ = 0;
  Clock::time_point since_{};
};

// Microseconds from start to now.
inline double MicrosSince(FrameStats::Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(FrameStats::Clock::now() - start).count();
}

}  // namespace sl
