#include <windows.h>
#include <winhttp.h>

#include "update/winhttp_client_win32.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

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

// One deadline for the whole request. WinHTTP bounds each phase on its own (name
// lookup, connect, a proxy's CONNECT, the TLS handshake, each read), and those waits
// would add up; so the client runs WinHTTP asynchronously, waits for each completion
// only until the deadline, and then closes the request, which abandons it.
class Deadline {
 public:
  explicit Deadline(HttpLimits limits) : limits_(limits), end_(Clock::now() + limits.total) {}

  Clock::time_point end() const { return end_; }

  HttpError expired() const {
    return HttpError{
        .text = fmt::format("the request took longer than {}", duration_text(limits_.total)),
        .timed_out = true};
  }

  // WinHTTP's own time-outs stay as a backstop, so that an abandoned request also
  // ends soon in the background. Under Wine the receive time-out of WinHttpSetTimeouts
  // has no effect, so the response time-out option is set as well.
  bool apply(HINTERNET handle) const {
    const int total = static_cast<int>(limits_.total.count());
    const int connect = std::min(total, static_cast<int>(limits_.connect.count()));
    if (!WinHttpSetTimeouts(handle, total, connect, total, total)) return false;
    DWORD response = static_cast<DWORD>(total);
    return WinHttpSetOption(handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response,
                            sizeof response) != FALSE;
  }

 private:
  HttpLimits limits_;
  Clock::time_point end_;
};

// The completions of one request, shared by the caller and WinHTTP's callback. The
// callback keeps its share until WinHTTP reports the request handle closing, so a
// request abandoned at the deadline may still complete without touching freed memory;
// for the same reason the buffer that WinHTTP reads into lives here.
class AsyncRequest {
 public:
  static std::shared_ptr<AsyncRequest> create() {
    auto request = std::make_shared<AsyncRequest>();
    request->self_ = request;
    return request;
  }

  // Registers the callback on a fresh request handle; until this succeeds the
  // callback's share is not needed.
  bool attach(HINTERNET handle) {
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(this);
    const bool attached =
        WinHttpSetOption(handle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) != FALSE &&
        WinHttpSetStatusCallback(handle, &AsyncRequest::on_status,
                                 WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                                 0) != WINHTTP_INVALID_STATUS_CALLBACK;
    if (!attached) {
      std::lock_guard lock(mutex_);
      self_.reset();
    }
    return attached;
  }

  // Starts one operation with `start` (false when WinHTTP refused it at once) and
  // waits for its completion until the deadline; yields the completion's byte count.
  template <typename Start>
  std::expected<DWORD, HttpError> run(const Deadline& deadline, std::string_view operation, Start start) {
    {
      std::lock_guard lock(mutex_);
      done_ = false;
    }
    if (!start()) return std::unexpected(winhttp_failure(operation));
    std::unique_lock lock(mutex_);
    if (!changed_.wait_until(lock, deadline.end(), [&] { return done_; })) {
      return std::unexpected(deadline.expired());
    }
    if (error_ != 0) {
      return std::unexpected(
          HttpError{fmt::format("{}: {}", operation, winhttp_error_text(error_)), error_});
    }
    return count_;
  }

  std::vector<char>& buffer() { return buffer_; }

 private:
  void complete(DWORD error, DWORD count) {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
      error_ = error;
      count_ = count;
    }
    changed_.notify_all();
  }

  static void CALLBACK on_status(HINTERNET, DWORD_PTR context, DWORD status, void* info,
                                 DWORD length) {
    auto* request = reinterpret_cast<AsyncRequest*>(context);
    if (request == nullptr) return;
    switch (status) {
      case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        request->complete(0, 0);
        break;
      case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        request->complete(0, *static_cast<DWORD*>(info));
        break;
      case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        request->complete(0, length);
        break;
      case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        request->complete(static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError, 0);
        break;
      case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING: {
        std::shared_ptr<AsyncRequest> last;
        {
          std::lock_guard lock(request->mutex_);
          last = std::move(request->self_);
        }
        break;  // `last` may free the request here, after its lock
      }
      default:
        break;
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  DWORD error_ = 0;
  DWORD count_ = 0;
  std::vector<char> buffer_;
  std::shared_ptr<AsyncRequest> self_;
};

class WinHttpResponse final : public HttpResponse {
 public:
  WinHttpResponse(Internet session, Internet connection, Internet request,
                  std::shared_ptr<AsyncRequest> async, uint16_t status, Deadline deadline)
      : session_(std::move(session)),
        connection_(std::move(connection)),
        request_(std::move(request)),
        async_(std::move(async)),
        status_(status),
        deadline_(deadline) {}

  uint16_t status() const override { return status_; }

  std::expected<std::string, HttpError> read_body(std::size_t max_bytes) override {
    std::string body;
    for (;;) {
      const auto available = async_->run(deadline_, "read the answer", [&] {
        return WinHttpQueryDataAvailable(request_.get(), nullptr) != FALSE;
      });
      if (!available) return std::unexpected(available.error());
      if (*available == 0) return body;
      // One byte past the limit is enough to know the answer is too long.
      const std::size_t room = max_bytes + 1 - body.size();
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(*available, room));
      std::vector<char>& buffer = async_->buffer();
      buffer.resize(wanted);
      const auto read = async_->run(deadline_, "read the answer", [&] {
        return WinHttpReadData(request_.get(), buffer.data(), wanted, nullptr) != FALSE;
      });
      if (!read) return std::unexpected(read.error());
      body.append(buffer.data(), std::min<DWORD>(*read, wanted));
      if (body.size() > max_bytes) {
        return std::unexpected(
            HttpError{fmt::format("the answer is longer than {} bytes", max_bytes)});
      }
      if (*read == 0) return body;
    }
  }

 private:
  Internet session_;
  Internet connection_;
  Internet request_;  // closed before `async_` is let go: see AsyncRequest
  std::shared_ptr<AsyncRequest> async_;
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
        *proxy ? proxy_text.c_str() : WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS,
        WINHTTP_FLAG_ASYNC));
    if (!session) return std::unexpected(winhttp_failure("open a session"));
    if (!deadline.apply(session.get())) return std::unexpected(winhttp_failure("set time-outs"));

    Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return std::unexpected(winhttp_failure(fmt::format("connect to {}", url)));

    const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    Internet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                        WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    if (!request) return std::unexpected(winhttp_failure("open the request"));
    if (!deadline.apply(request.get())) return std::unexpected(winhttp_failure("set time-outs"));
    auto async = AsyncRequest::create();
    if (!async->attach(request.get())) return std::unexpected(winhttp_failure("watch the request"));
    const auto context = reinterpret_cast<DWORD_PTR>(async.get());

    bool challenged = false;
    for (;;) {
      const auto sent = async->run(deadline, fmt::format("send the request to {}", url), [&] {
        return WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                  WINHTTP_NO_REQUEST_DATA, 0, 0, context) != FALSE;
      });
      if (!sent) return std::unexpected(sent.error());
      const auto received =
          async->run(deadline, fmt::format("receive the answer from {}", url),
                     [&] { return WinHttpReceiveResponse(request.get(), nullptr) != FALSE; });
      if (!received) return std::unexpected(received.error());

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
                                               std::move(request), std::move(async),
                                               static_cast<uint16_t>(status), deadline);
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
