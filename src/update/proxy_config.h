#pragma once
// Which proxy a request goes through, from the conventional environment variables.
// Pure: the caller hands in the variables and the request's host.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace lwk {

// An HTTP proxy; a user name and password, when the address carried them, decoded.
struct ProxyServer {
  std::string host;  // an IPv6 address without its brackets
  uint16_t port = 80;
  std::string user;
  std::string password;

  bool operator==(const ProxyServer&) const = default;
};

// A variable's value, or nothing when it is not set. The choice below treats a value of
// only blanks as not set, so that an emptied variable does not hide the next one.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// "[http://][user[:password]@]host[:port][/]"; other schemes are not supported.
std::expected<ProxyServer, Error> parse_proxy_address(std::string_view address);

// Whether a comma-separated host list such as NO_PROXY sends a host direct: "*"
// matches every host, "example.org" and ".example.org" that domain and its
// subdomains; case is ignored and a port in an entry is ignored.
bool bypasses_proxy(std::string_view host, std::string_view no_proxy);

// The proxy for a request to `host`: the first set of ALL_PROXY, all_proxy,
// HTTPS_PROXY, https_proxy, HTTP_PROXY and http_proxy, unless NO_PROXY (or, when it is
// not set, no_proxy) names the host. Nothing means a direct connection.
std::expected<std::optional<ProxyServer>, Error> choose_proxy(std::string_view host,
                                                              const EnvLookup& env);

}  // namespace lwk
