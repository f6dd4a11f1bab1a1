// The network module: a blocking GET through libcurl that keeps the first 80 characters of a
// good answer. Loaded on first use (services/http_probe.cpp), so a match never maps libcurl.
#include <curl/curl.h>

#include <algorithm>
#include <string_view>

#include "services/http_get.h"

namespace {

using sl::kProbeChars;

struct Transfer {
  std::string buffer = std::string(kProbeChars, '\0');
  std::size_t filled = 0;
  bool full = false;
  const std::atomic<bool>* abort = nullptr;
  const std::string* stopAt = nullptr;
};

bool GoodStatus(long status) { return status >= 200 && status <= 298; }

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::size_t take = std::min(n, kProbeChars - t->filled);
  std::copy(data, data + take, t->buffer.begin() + static_cast<std::ptrdiff_t>(t->filled));
  t->filled += take;
  // The marker is in: a server that stalls after it need not be waited for.
  const bool seen =
      !t->stopAt->empty() &&
      std::string_view(t->buffer.data(), t->filled).find(*t->stopAt) != std::string_view::npos;
  if (t->filled < kProbeChars && !seen) return n;
  // Enough read: stopping the transfer here ends the read, it is no failure.
  t->full = true;
  return take == n ? (n == 0 ? 0 : n - 1) : take;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->abort && t->abort->load(std::memory_order_relaxed) ? 1 : 0;
}

bool Start() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

std::string Get(const std::string& uri, int timeoutSeconds, const std::atomic<bool>* abort,
                const std::string& stopAt) {
  CURL* curl = curl_easy_init();
  if (!curl) return {};
  Transfer t;
  t.abort = abort;
  t.stopAt = &stopAt;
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

const sl::HttpGetter kGetter{Start, Get};

}  // namespace

extern "C" __attribute__((visibility("default"))) const sl::HttpGetter* StrikelineHttpGetter() {
  return &kGetter;
}
