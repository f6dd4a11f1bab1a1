/*
 * Tells whether the device is online by fetching a page and looking for a marker in it. The
 * network module is loaded once and its getter published through an atomic pointer, which the
 * fetch reads on whichever thread it runs. ProbeWorker does both steps on its own thread and
 * shares a small state with its owner, who polls it.
 */
#include "services/http_probe.h"

#include <mutex>

#include "platform/log.h"
#include "platform/module.h"

namespace sl {

namespace {
// Set once, before any worker starts; workers only read it.
std::atomic<const HttpGetter*> g_getter{nullptr};
}  // namespace

bool InitNetwork() {
  static std::once_flag once;
  // A failed load is not tried again: the flag is spent, and later calls return false too.
  std::call_once(once, [] {
    std::string error;
    auto entry = reinterpret_cast<HttpGetterEntry>(
        ModuleEntry(kNetworkModuleFile, kNetworkModuleEntry, error));
    const HttpGetter* getter = entry ? entry() : nullptr;
    if (!getter)
      Log::Warn("the network module " + error + ": the game plays offline");
    else if (!getter->start())
      Log::Warn("the network library cannot start: the game plays offline");
    else
      g_getter.store(getter, std::memory_order_release);
  });
  return g_getter.load(std::memory_order_acquire) != nullptr;
}

std::string GetHtmlFromUri(const std::string& uri, int timeoutSeconds,
                           const std::atomic<bool>* abort, const std::string& stopAt) {
  const HttpGetter* getter = g_getter.load(std::memory_order_acquire);
  return getter ? getter->get(uri, timeoutSeconds, abort, stopAt) : std::string();
}

bool HoldsMarker(const std::string& text, const std::string& marker) {
  if (text.empty() || marker.empty()) return false;
  // Only the kept 80 characters count: a 10-character marker starting at position 75 is cut after
  // 5 and not found.
  return text.find(marker) != std::string::npos;
}

ProbeWorker::ProbeWorker(std::string address, std::string marker, int timeoutSeconds)
    : state_(std::make_shared<State>()) {
  InitNetwork();
#ifdef __EMSCRIPTEN__
  // The page runs on one thread and speaks to no server: the answer is "no connection", now.
  (void)timeoutSeconds;
  state_->done.store(true, std::memory_order_release);
  return;
#endif
  thread_ = std::thread(
      [state = state_, address = std::move(address), marker = std::move(marker), timeoutSeconds] {
        const std::string text = GetHtmlFromUri(address, timeoutSeconds, &state->abort, marker);
        // The answer is a plain bool, so it is written before the release store of done, which
        // makes it visible to a reader that has seen done.
        state->answer = HoldsMarker(text, marker);
        state->done.store(true, std::memory_order_release);
      });
}

ProbeWorker::~ProbeWorker() {
  state_->abort.store(true, std::memory_order_relaxed);
  // The join waits for the aborted request to return; destroying a thread still joinable would
  // terminate the program.
  if (thread_.joinable()) thread_.join();
}

}  // namespace sl
