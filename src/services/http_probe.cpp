#include "services/http_probe.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace sl {

namespace {

struct Transfer {
  std::string buffer = std::string(kProbeChars, '\0');
  std::size_t filled = 0;
  bool statusGood = false;
  bool full = false;
  const std::atomic<bool>* abort = nullptr;
};

bool GoodStatus(long status) { return status >= 200 && status <= 298; }

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::size_t take = std::min(n, kProbeChars - t->filled);
  std::copy(data, data + take, t->buffer.begin() + static_cast<std::ptrdiff_t>(t->filled));
  t->filled += take;
  if (t->filled < kProbeChars) return n;
  // Enough read: stopping the transfer here ends the read, it is no failure.
  t->full = true;
  return take == n ? (n == 0 ? 0 : n - 1) : take;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->abort && t->abort->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

void InitNetwork() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string GetHtmlFromUri(const std::string& uri, int timeoutSeconds,
                           const std::atomic<bool>* abort) {
  CURL* curl = curl_easy_init();
  if (!curl) return {};
  Transfer t;
  t.abort = abort;
  const long limitMs = std::max(1, timeoutSeconds) * 1000L;
  curl_easy_setopt(curl, CURLOPT_URL, uri.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  const bool ended = code == CURLE_OK || (code == CURLE_WRITE_ERROR && t.full);
  if (!ended || !GoodStatus(status)) return {};
  return t.buffer;
}

bool HoldsMarker(const std::string& text, const std::string& marker) {
  if (text.empty() || marker.empty()) return false;
  return text.find(marker) != std::string::npos;
}

ProbeWorker::ProbeWorker(std::string address, std::string marker, int timeoutSeconds)
    : state_(std::make_shared<State>()) {
  thread_ = std::thread(
      [state = state_, address = std::move(address), marker = std::move(marker), timeoutSeconds] {
        const std::string text = GetHtmlFromUri(address, timeoutSeconds, &state->abort);
        state->answer = HoldsMarker(text, marker);
        state->done.store(true, std::memory_order_release);
      });
}

ProbeWorker::~ProbeWorker() {
  state_->abort.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

}  // namespace sl
