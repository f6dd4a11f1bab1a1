// A small HTTP server on 127.0.0.1 for the connectivity tests: each path answers in its own
// way (a status and body, a body in small pieces, a redirect, silence until the server
// stops). Every connection is served on its own thread; all end with the server.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sl::test {

class LocalHttpServer {
 public:
  // Writes the answer to a connection; stopping() tells a silent one to give up.
  using Handler = std::function<void(int fd, const LocalHttpServer& server)>;

  // The port is settled before the accepting thread starts, so a URL can be built as soon as the
  // constructor returns. If bind or listen fails, port() stays 0 and no thread runs.
  LocalHttpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, and getsockname below reads back which one it gave.
    addr.sin_port = 0;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listen_, 16) != 0)
      return;
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  // The acceptor is joined first, so no worker can be added while the workers are joined. Workers
  // never take mutex_, so holding it across their joins cannot deadlock.
  ~LocalHttpServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& t : workers_) t.join();
    if (listen_ >= 0) close(listen_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool stopping() const { return stop_; }
  // A second handler for the same path replaces the first. Serving threads read the map without a
  // lock, so routes must be in place before a client connects.
  void Route(const std::string& path, Handler h) { routes_[path] = std::move(h); }

  // The usual answers.
  // False once the client has gone (it may stop reading as soon as it has what it wants).
  static bool Send(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  static std::string Head(int status, std::size_t length, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " Answer\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" +
           extra + "\r\n";
  }
  static Handler Answer(int status, std::string body, std::string extra = "") {
    return
        [=](int fd, const LocalHttpServer&) { Send(fd, Head(status, body.size(), extra) + body); };
  }
  static Handler InPieces(std::string body, std::size_t piece) {
    return [=](int fd, const LocalHttpServer&) {
      Send(fd, Head(200, body.size()));
      for (std::size_t i = 0; i < body.size(); i += piece) {
        if (!Send(fd, body.substr(i, piece))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    };
  }
  // The head (with a longer length) and the first part of the body, then silence.
  static Handler ThenSilent(std::string first) {
    return [=](int fd, const LocalHttpServer& s) {
      Send(fd, Head(200, first.size() + 100) + first);
      while (!s.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
  }
  // A body in chunked transfer coding, a chunk at a time.
  static Handler Chunked(std::vector<std::string> chunks) {
    return [=](int fd, const LocalHttpServer&) {
      Send(fd, "HTTP/1.1 200 Answer\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
      for (const std::string& c : chunks) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", c.size());
        Send(fd, size + c + "\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
      Send(fd, "0\r\n\r\n");
    };
  }
  static Handler Silent() {
    return [](int, const LocalHttpServer& s) {
      while (!s.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
  }
  static Handler After(int millis, Handler then) {
    return [=](int fd, const LocalHttpServer& s) {
      for (int waited = 0; waited < millis && !s.stopping(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      then(fd, s);
    };
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ even when no client comes; a bare accept would
      // block.
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      workers_.emplace_back([this, fd] { Serve(fd); });
    }
  }
  void Serve(int fd) {
    std::string request;
    char buf[512];
    // Reads up to the blank line that ends the request head; a request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives "/a". A query string stays part
    // of the path and must match the route too.
    const std::size_t a = request.find(' '), b = request.find(' ', a + 1);
    const std::string path =
        a == std::string::npos || b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
    auto it = routes_.find(path);
    if (it != routes_.end())
      it->second(fd, *this);
    else
      Send(fd, Head(404, 0));
    close(fd);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::map<std::string, Handler> routes_;  // set before the first request
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

// A port on 127.0.0.1 where nothing listens (a refused connection).
inline int ClosedPort() {
  // Binding without listen finds a free port number, and closing the socket leaves nothing there
  // to accept a connection.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace sl::test
