// The diagnostic log: lines to stderr, and a ring buffer of recent lines that tests read.
// Debug lines are kept in the ring but reach stderr only when asked for (--dev): a player's
// terminal sees only what a player may need to act on.
#pragma once
#include <string>
#include <vector>

namespace sl {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Debug(const std::string& line);
  static void Info(const std::string& line);
  static void Warn(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  static std::vector<std::string> Recent();           // oldest first, up to kCapacity
  static bool Contains(const std::string& fragment);  // any recent line holds it
  static void Clear();
  static void SetEcho(bool toStderr);       // tests may silence stderr
  static void SetDebugEcho(bool toStderr);  // debug lines to stderr too (off by default)
  static constexpr std::size_t kCapacity = 512;
};

}  // namespace sl
