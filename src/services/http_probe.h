// The connectivity probe's network side: a blocking GET (libcurl, in the network module) that
// keeps the first 80 characters of a good answer, the marker test, and a worker that runs
// the probe off the main loop. The worker touches nothing of the engine and writes no log;
// the main loop polls it.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "services/http_get.h"

namespace sl {

// Loads the network module and sets its library up: on the main thread, before any request
// (a probe worker calls it as it is made). False when the module is missing or cannot start
// (said once in the log): every request then answers empty, as without a connection.
bool InitNetwork();

// The answer's first 80 characters (positions the body did not fill hold code 0) when the
// status lies in 200..298; otherwise, and on any failure, empty. Redirects are not
// followed; only http and https are spoken; the request gives up after timeoutSeconds.
// abort, when set by another thread, ends the request early (empty); the read ends early,
// as a full one does, once it holds stopAt (not empty). Empty before InitNetwork: the
// library is never set up from a worker.
std::string GetHtmlFromUri(const std::string& uri, int timeoutSeconds,
                           const std::atomic<bool>* abort = nullptr,
                           const std::string& stopAt = {});

// Empty text is no connection; otherwise the text must hold the marker.
bool HoldsMarker(const std::string& text, const std::string& marker);

class ProbeWorker {
 public:
  // On the main thread: it sets the network up before its worker starts.
  ProbeWorker(std::string address, std::string marker, int timeoutSeconds);
  ~ProbeWorker();  // abandons a probe still running: it ends at once, its answer unread
  ProbeWorker(const ProbeWorker&) = delete;
  ProbeWorker& operator=(const ProbeWorker&) = delete;

  bool done() const { return state_->done.load(std::memory_order_acquire); }
  bool answer() const { return state_->answer; }  // read only once done

 private:
  struct State {
    std::atomic<bool> done{false};
    std::atomic<bool> abort{false};
    bool answer = false;
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace sl
