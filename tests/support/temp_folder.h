// A fresh folder under the system's temporary folder for one test, removed with everything in
// it, and the small file helpers tests write their data with.
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sl::test {

// Writes bytes to path as they are, making the folders on the way.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "strikeline-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file below the folder; returns its path.
  std::string Write(const std::string& relPath, const std::string& bytes) const {
    std::string p = *this / relPath;
    WriteFile(p, bytes);
    return p;
  }
  // A FIFO below the folder: a reader that opens it waits for a writer.
  std::string Fifo(const std::string& relPath) const {
    std::string p = *this / relPath;
    if (mkfifo(p.c_str(), 0600) != 0) throw std::runtime_error("cannot make FIFO " + p);
    return p;
  }

 private:
  std::string path_;
};

// Calls read on a thread of its own: true when it returns within two seconds. A read stuck
// on the FIFO at fifo is let go by opening the FIFO for writing, so the test fails instead of
// hanging.
inline bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& read) {
  std::future<void> done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  done.wait();
  return false;
}

}  // namespace sl::test
