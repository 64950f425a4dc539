#pragma once
// The update check's HTTP(S) client on WinHTTP, which brings the system's TLS. Each
// request opens its own session, with the proxy chosen from the environment at that
// moment.

#include <chrono>
#include <memory>

#include "update/http_client.h"
#include "update/proxy_config.h"

namespace lwk {

struct HttpLimits {
  // Establishing the connection, TCP and TLS.
  std::chrono::milliseconds connect{5000};
  // The whole request, from its start to the end of the answer's body.
  std::chrono::milliseconds total{5000};
};

std::unique_ptr<HttpClient> make_winhttp_client(EnvLookup env, HttpLimits limits = {});

// The process environment as an EnvLookup.
EnvLookup process_environment();

}  // namespace lwk
