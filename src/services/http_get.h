// What the network module (libcurl, built on its own) offers the connectivity probe, so that
// only a run that probes loads the network libraries.
#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace sl {

inline constexpr std::size_t kProbeChars = 80;

struct HttpGetter {
  bool (*start)();  // the library's one-time set-up: main thread, before any request
  // The answer's first kProbeChars characters (positions the body did not fill hold code 0)
  // when the status lies in 200..298; otherwise, and on any failure, empty. Redirects are
  // not followed; only http and https are spoken; abort, set by another thread, ends it early.
  // The read also ends, as a full one does, once what it holds contains stopAt (not empty).
  std::string (*get)(const std::string& uri, int timeoutSeconds, const std::atomic<bool>* abort,
                     const std::string& stopAt);
};

inline constexpr char kNetworkModuleFile[] = "libstrikeline_net.so";
inline constexpr char kNetworkModuleEntry[] = "StrikelineHttpGetter";
// The module's one export.
using HttpGetterEntry = const HttpGetter* (*)();

}  // namespace sl
