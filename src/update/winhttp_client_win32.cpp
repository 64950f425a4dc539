#include <windows.h>
#include <winhttp.h>

#include "update/winhttp_client_win32.h"

#include <fmt/format.h>

#include <algorithm>

#include "log/duration_text.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/text_win32.h"

namespace lwk {
namespace {

using Clock = std::chrono::steady_clock;

struct InternetCloser {
  void operator()(HINTERNET handle) const noexcept { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

// WinHTTP keeps the texts of its own codes in its module, not in the system's table.
std::string winhttp_error_text(DWORD code) {
  if (code >= WINHTTP_ERROR_BASE && code <= WINHTTP_ERROR_LAST) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
        GetModuleHandleW(L"winhttp.dll"), code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message;
    if (length != 0 && buffer != nullptr) message.assign(buffer, length);
    if (buffer != nullptr) LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
      message.pop_back();
    }
    if (!message.empty()) return fmt::format("{} (os error {})", to_utf8(message), code);
  }
  return os_error_text(code);
}

HttpError winhttp_failure(std::string_view operation) {
  const DWORD code = GetLastError();
  return HttpError{fmt::format("{}: {}", operation, winhttp_error_text(code)), code};
}

// WinHTTP bounds each phase on its own; the whole request gets one deadline, and
// every phase is given only what is left of it. Under Wine the receive time-out of
// WinHttpSetTimeouts has no effect, so the response time-out option is set as well.
class Deadline {
 public:
  explicit Deadline(HttpLimits limits) : limits_(limits), end_(Clock::now() + limits.total) {}

  bool passed() const { return Clock::now() >= end_; }

  HttpError expired() const {
    return HttpError{
        .text = fmt::format("the request took longer than {}", duration_text(limits_.total)),
        .timed_out = true};
  }

  // Gives the handle's next phase the time that is left (at least 1 ms, since 0
  // would mean no limit at all).
  bool apply(HINTERNET handle) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
    const int rest = static_cast<int>(std::max<int64_t>(1, left.count()));
    const int connect = std::min(rest, static_cast<int>(limits_.connect.count()));
    if (!WinHttpSetTimeouts(handle, rest, connect, rest, rest)) return false;
    DWORD response = static_cast<DWORD>(rest);
    return WinHttpSetOption(handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response,
                            sizeof response) != FALSE;
  }

 private:
  HttpLimits limits_;
  Clock::time_point end_;
};

class WinHttpResponse final : public HttpResponse {
 public:
  WinHttpResponse(Internet session, Internet connection, Internet request, uint16_t status,
                  Deadline deadline)
      : session_(std::move(session)),
        connection_(std::move(connection)),
        request_(std::move(request)),
        status_(status),
        deadline_(deadline) {}

  uint16_t status() const override { return status_; }

  std::expected<std::string, HttpError> read_body(std::size_t max_bytes) override {
    std::string body;
    for (;;) {
      if (deadline_.passed()) return std::unexpected(deadline_.expired());
      if (!deadline_.apply(request_.get())) return std::unexpected(winhttp_failure("set time-outs"));
      DWORD available = 0;
      if (!WinHttpQueryDataAvailable(request_.get(), &available)) {
        return std::unexpected(winhttp_failure("read the answer"));
      }
      if (available == 0) return body;
      // One byte past the limit is enough to know the answer is too long.
      const std::size_t room = max_bytes + 1 - body.size();
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(available, room));
      const std::size_t old_size = body.size();
      body.resize(old_size + wanted);
      DWORD read = 0;
      if (!WinHttpReadData(request_.get(), body.data() + old_size, wanted, &read)) {
        return std::unexpected(winhttp_failure("read the answer"));
      }
      body.resize(old_size + read);
      if (body.size() > max_bytes) {
        return std::unexpected(
            HttpError{fmt::format("the answer is longer than {} bytes", max_bytes)});
      }
      if (read == 0) return body;
    }
  }

 private:
  Internet session_;
  Internet connection_;
  Internet request_;
  uint16_t status_;
  Deadline deadline_;
};

// "host:port" as WinHTTP names a proxy, with an IPv6 address in brackets.
std::wstring proxy_name(const ProxyServer& proxy) {
  const bool ipv6 = proxy.host.find(':') != std::string::npos;
  return to_wide(ipv6 ? fmt::format("[{}]:{}", proxy.host, proxy.port)
                      : fmt::format("{}:{}", proxy.host, proxy.port));
}

// A proxy that asks for credentials gets the ones from its address, once.
bool answer_proxy_challenge(HINTERNET request, const ProxyServer& proxy) {
  DWORD supported = 0, first = 0, target = 0;
  if (!WinHttpQueryAuthSchemes(request, &supported, &first, &target)) return false;
  const DWORD scheme = (supported & WINHTTP_AUTH_SCHEME_BASIC) ? WINHTTP_AUTH_SCHEME_BASIC : first;
  const std::wstring user = to_wide(proxy.user);
  const std::wstring password = to_wide(proxy.password);
  return WinHttpSetCredentials(request, WINHTTP_AUTH_TARGET_PROXY, scheme, user.c_str(),
                               password.c_str(), nullptr) != FALSE;
}

class WinHttpClient final : public HttpClient {
 public:
  WinHttpClient(EnvLookup env, HttpLimits limits) : env_(std::move(env)), limits_(limits) {}

  std::expected<std::unique_ptr<HttpResponse>, HttpError> get(const std::string& url) override {
    const Deadline deadline(limits_);
    const std::wstring wide_url = to_wide(url);

    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength =
        parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide_url.c_str(), static_cast<DWORD>(wide_url.size()), 0, &parts)) {
      return std::unexpected(winhttp_failure(fmt::format("read the address {}", url)));
    }
    if (parts.nScheme != INTERNET_SCHEME_HTTPS && parts.nScheme != INTERNET_SCHEME_HTTP) {
      return std::unexpected(HttpError{fmt::format("unsupported address {}", url)});
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    auto proxy = choose_proxy(to_utf8(host), env_);
    if (!proxy) return std::unexpected(HttpError{proxy.error().text});
    const std::wstring proxy_text = *proxy ? proxy_name(**proxy) : std::wstring{};

    const std::wstring agent = to_wide("Lullwick/" LWK_VERSION);
    Internet session(WinHttpOpen(
        agent.c_str(),
        *proxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
        *proxy ? proxy_text.c_str() : WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return std::unexpected(winhttp_failure("open a session"));
    if (!deadline.apply(session.get())) return std::unexpected(winhttp_failure("set time-outs"));

    Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return std::unexpected(winhttp_failure(fmt::format("connect to {}", url)));

    const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    Internet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                        WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    if (!request) return std::unexpected(winhttp_failure("open the request"));

    bool challenged = false;
    for (;;) {
      if (deadline.passed()) return std::unexpected(deadline.expired());
      if (!deadline.apply(request.get())) return std::unexpected(winhttp_failure("set time-outs"));
      if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                              WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
        return std::unexpected(winhttp_failure(fmt::format("send the request to {}", url)));
      }
      if (deadline.passed()) return std::unexpected(deadline.expired());
      if (!deadline.apply(request.get())) return std::unexpected(winhttp_failure("set time-outs"));
      if (!WinHttpReceiveResponse(request.get(), nullptr)) {
        return std::unexpected(winhttp_failure(fmt::format("receive the answer from {}", url)));
      }

      DWORD status = 0;
      DWORD size = sizeof status;
      if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                               WINHTTP_NO_HEADER_INDEX)) {
        return std::unexpected(winhttp_failure("read the status"));
      }
      if (status == HTTP_STATUS_PROXY_AUTH_REQ && *proxy && !(*proxy)->user.empty() && !challenged) {
        challenged = true;
        if (!answer_proxy_challenge(request.get(), **proxy)) {
          return std::unexpected(winhttp_failure("answer the proxy's challenge"));
        }
        continue;
      }
      return std::make_unique<WinHttpResponse>(std::move(session), std::move(connection),
                                               std::move(request), static_cast<uint16_t>(status),
                                               deadline);
    }
  }

 private:
  EnvLookup env_;
  HttpLimits limits_;
};

}  // namespace

std::unique_ptr<HttpClient> make_winhttp_client(EnvLookup env, HttpLimits limits) {
  return std::make_unique<WinHttpClient>(std::move(env), limits);
}

EnvLookup process_environment() { return &environment_variable; }

}  // namespace lwk
