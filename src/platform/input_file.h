// The text format of recorded input: a version line, then one tick-stamped event per line.
//   strikeline-input 1
//   # comments and blank lines are skipped
//   12 key-down Space
//   30 touch-down 3 400 200        (finger x y)
//   40 pointer-up 120 200          (x y)
//   50 pad-down 0 A                (pad button)
//   51 pad-axis 0 LeftX 0.5        (pad axis value)
//   60 screen 1920 1080
//   70 focus-lost
//   end 90                         (optional length in ticks; last line)
#pragma once
#include <cstdint>
#include <string>

#include "platform/input.h"

namespace sl {

inline constexpr const char* kInputFileHeader = "strikeline-input";
inline constexpr int kInputFileVersion = 1;
// The latest tick a recording may name: a day of play at 60 ticks a second.
inline constexpr std::uint64_t kMaxInputTick = 24ull * 60 * 60 * 60;

std::string SerializeInput(const InputRecording& recording);
// On a fault fills error with "<fileName>:<line>: <what>" and returns false.
bool ParseInput(const std::string& text, const std::string& fileName, InputRecording& out,
                std::string& error);

// One event line without the tick ("key-down Space"), for files that embed input events.
std::string FormatInputEvent(const InputEvent& e);
bool ParseInputEvent(const std::string& line, InputEvent& out, std::string& error);

bool LoadInputFile(const std::string& path, InputRecording& out, std::string& error);
bool SaveInputFile(const std::string& path, const InputRecording& recording, std::string& error);

}  // namespace sl
