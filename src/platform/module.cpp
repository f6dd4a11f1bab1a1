/*
 * Opens shared objects that sit beside the running executable and hands out their entry points.
 * The outcome of each open, good or bad, is kept per file name under one mutex, while the entry
 * itself is looked up on every call.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace sl {

namespace {

std::string BinaryFolder() {
  std::string path(4096, '\0');
  // readlink writes no terminator, so the returned count is what cuts the buffer to the real path.
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return ".";
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

struct Opened {
  void* handle = nullptr;
  std::string error;  // why it could not be opened; kept, so a second ask says the same
};

}  // namespace

std::string ModulePath(const std::string& file) {
  static const std::string folder = BinaryFolder();
  return folder + "/" + file;
}

void* ModuleEntry(const std::string& file, const char* entry, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, Opened> opened;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string path = ModulePath(file);
  auto [it, fresh] = opened.try_emplace(file);
  // Only the first ask for a file gets here; a failed open is remembered and not tried again.
  if (fresh) {
    it->second.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!it->second.handle) {
      const char* why = dlerror();
      std::string reason = why ? why : "unknown fault";
      // The loader's text may already begin with the path, which would then appear twice.
      if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
      it->second.error = path + ": cannot be loaded (" + reason + ")";
    }
  }
  if (!it->second.handle) {
    error = it->second.error;
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(it->second.handle, entry);
  if (!symbol) {
    error = path + ": has no entry " + entry + " (a module from another build?)";
    return nullptr;
  }
  return symbol;
}

}  // namespace sl
