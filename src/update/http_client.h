#pragma once
// The HTTP(S) client that the update check talks through. The Windows build
// implements it on WinHTTP; tests use recording fakes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

namespace lwk {

struct HttpError {
  std::string text;
  // The WinHTTP or Winsock code behind the failure, when there is one.
  std::optional<uint32_t> os_code;
  // The client's own bound on the whole request ran out.
  bool timed_out = false;
};

class HttpResponse {
 public:
  virtual ~HttpResponse() = default;
  virtual uint16_t status() const = 0;
  // Reads the rest of the body; more than `max_bytes` is an error.
  virtual std::expected<std::string, HttpError> read_body(std::size_t max_bytes) = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Sends a GET without a body and returns once the status line and headers arrived.
  virtual std::expected<std::unique_ptr<HttpResponse>, HttpError> get(const std::string& url) = 0;
};

}  // namespace lwk
