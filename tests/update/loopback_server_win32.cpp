#include "loopback_server_win32.h"

#include <ws2tcpip.h>

#include <fmt/format.h>

#include <stdexcept>

namespace lwk::testing {

std::string Connection::read_head() {
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const int n = recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) return head;
    head.append(buffer, n);
  }
  head.resize(head.find("\r\n\r\n") + 4);
  server_.record(head);
  return head;
}

void Connection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const int n = ::send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (n <= 0) return;
    bytes.remove_prefix(n);
  }
}

bool Connection::wait_for_stop(std::chrono::milliseconds timeout) {
  std::unique_lock lock(server_.mutex_);
  return server_.stopped_.wait_for(lock, timeout, [&] { return server_.stopping_.load(); });
}

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup failed");
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (listener_ == INVALID_SOCKET ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 4) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  int length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  closesocket(listener_);
  thread_.join();
  WSACleanup();
}

std::string LoopbackServer::url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

std::vector<std::string> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::record(std::string head) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(head));
}

void LoopbackServer::run() {
  while (!stopping_) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listener_, &readable);
    timeval tick{0, 50'000};
    if (select(0, &readable, nullptr, nullptr, &tick) <= 0) continue;
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    Connection connection(client, *this);
    handler_(connection);
    shutdown(client, SD_SEND);
    closesocket(client);
  }
}

LoopbackServer::Handler LoopbackServer::answer(std::string response) {
  return [response = std::move(response)](Connection& connection) {
    if (!connection.read_head().empty()) connection.send(response);
  };
}

std::string LoopbackServer::response(int status, std::string_view body,
                                     std::string_view extra_headers) {
  return fmt::format("HTTP/1.1 {} Whatever\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n{}",
                     status, body.size(), extra_headers, body);
}

}  // namespace lwk::testing
