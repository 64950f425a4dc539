#pragma once
// A small HTTP server on 127.0.0.1 inside the test exe, one connection at a time,
// for driving the WinHTTP client without any outside process or network.

#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lwk::testing {

class LoopbackServer;

// One accepted connection, handed to the server's handler.
class Connection {
 public:
  Connection(SOCKET socket, LoopbackServer& server) : socket_(socket), server_(server) {}
  // The request line and headers, up to the blank line; empty when the peer closed.
  std::string read_head();
  void send(std::string_view bytes);
  // Waits until the server stops or the time passes; true when it stops.
  bool wait_for_stop(std::chrono::milliseconds timeout);

 private:
  SOCKET socket_;
  LoopbackServer& server_;
};

class LoopbackServer {
 public:
  using Handler = std::function<void(Connection&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();

  uint16_t port() const { return port_; }
  std::string url(std::string_view path) const;

  // The request heads read so far, in order.
  std::vector<std::string> requests() const;
  void record(std::string head);

  // A handler that answers every request with `response` and closes.
  static Handler answer(std::string response);
  // A canned response with a Content-Length.
  static std::string response(int status, std::string_view body,
                              std::string_view extra_headers = "");

 private:
  friend class Connection;
  void run();

  Handler handler_;
  SOCKET listener_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace lwk::testing
