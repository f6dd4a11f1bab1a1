// The diagnostic log: lines to stderr, and a ring buffer of recent lines that tests read.
#pragma once
#include <string>
#include <vector>

namespace sl {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& line);
  static void Warn(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  static std::vector<std::string> Recent();           // oldest first, up to kCapacity
  static bool Contains(const std::string& fragment);  // any recent line holds it
  static void Clear();
  static void SetEcho(bool toStderr);  // tests may silence stderr
  static constexpr std::size_t kCapacity = 512;
};

}  // namespace sl
