// The store's load path from arbitrary database bytes: the file is opened, set aside or
// refused, never a crash; a store that opens keeps working, and one set aside leaves the
// bytes it was given next to a fresh store.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string dir = [] {
    std::string pattern = (fs::temp_directory_path() / "strikeline-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    sl::Log::SetEcho(false);
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = Folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const std::string path = dir + "/store.db";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  {
    sl::Store store(dir);
    for (const auto& [key, value] : store.values()) store.GetInt(key, value);
    store.SetInt("coin", 5);
    store.DeleteKey("0");
    store.Flush();
    if (store.setAside() && !fs::exists(path + ".corrupt-1")) std::abort();
  }
  sl::Log::Clear();
  return 0;
}
