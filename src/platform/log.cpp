/*
 * Prefixes each line by level, echoes it to stderr as the two flags allow, and stores it in a
 * bounded deque. The level methods all go through Write, and Recent and Contains read back what it
 * stored, prefix included. Silencing the echo does not stop storage.
 */
#include "platform/log.h"

#include <cstdio>
#include <deque>

namespace sl {
namespace {

// One thread runs the game, so plain statics serve; the deque keeps the ring's order.
struct LogState {
  std::deque<std::string> lines;
  bool echo = true;
  bool debugEcho = false;
};

// Built on the first call, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

const char* PrefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Debug:
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

void Log::Debug(const std::string& line) { Write(LogLevel::Debug, line); }
void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warn(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
  LogState& state = State();
  std::string text = PrefixOf(level) + line;
  // With echo off nothing is printed, whatever debugEcho says.
  if (state.echo && (level != LogLevel::Debug || state.debugEcho)) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  // Dropping the oldest line first keeps the size within kCapacity: with 512 held, the next line
  // pushes out the first.
  if (state.lines.size() == kCapacity) state.lines.pop_front();
  state.lines.push_back(std::move(text));
}

std::vector<std::string> Log::Recent() {
  const LogState& state = State();
  return {state.lines.begin(), state.lines.end()};
}

bool Log::Contains(const std::string& fragment) {
  for (const std::string& line : State().lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() { State().lines.clear(); }

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

void Log::SetDebugEcho(bool toStderr) { State().debugEcho = toStderr; }

}  // namespace sl
