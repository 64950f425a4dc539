/*
 * Chooses and parses the HTTP proxy for a request host from environment variables. choose_proxy
 * takes the first non-blank proxy variable, skips the proxy when the no-proxy list matches the
 * host, and only then parses the address into host, port and optional credentials. Parse failures
 * come back as an Error quoting the address as given, before trimming.
 */
#include "update/proxy_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace lwk {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string lowercase(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char so tolower gets a valid value for bytes above 127.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view strip_brackets(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    return host.substr(1, host.size() - 2);
  }
  return host;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::expected<std::string, Error> percent_decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Needs two characters after the percent sign; the low digit is read only when the high one is
    // valid, so "a%4" fails and "p%40ss" decodes to "p@ss".
    const int hi = i + 2 < s.size() ? hex_value(s[i + 1]) : -1;
    const int lo = hi >= 0 ? hex_value(s[i + 2]) : -1;
    if (lo < 0) return std::unexpected(Error{"invalid percent escape in the proxy address"});
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::optional<std::string> first_set(const EnvLookup& env,
                                     std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    // A value of only whitespace counts as unset and the next name is tried; a chosen value is
    // returned untrimmed.
    if (auto value = env(name); value && !trim(*value).empty()) return value;
  }
  return std::nullopt;
}

}  // namespace

std::expected<ProxyServer, Error> parse_proxy_address(std::string_view address) {
  const std::string_view original = address;
  address = trim(address);
  auto invalid = [&](std::string_view why) {
    return std::unexpected(Error{fmt::format("invalid proxy address `{}`: {}", original, why)});
  };

  // The scheme is optional and compared case-insensitively; only http is accepted, so an https
  // address is rejected.
  if (const auto scheme_end = address.find("://"); scheme_end != std::string_view::npos) {
    const std::string scheme = lowercase(address.substr(0, scheme_end));
    if (scheme != "http") return invalid(fmt::format("unsupported scheme `{}`", scheme));
    address.remove_prefix(scheme_end + 3);
  }
  // One trailing slash is allowed; any other path, query or fragment makes the address invalid.
  if (address.ends_with('/')) address.remove_suffix(1);
  if (address.find_first_of("/?#") != std::string_view::npos) return invalid("it has a path");

  ProxyServer proxy;
  // Splitting at the last @ lets the password contain @, and splitting userinfo at the first colon
  // lets it contain colons; for "u:p@ss@host" the user is u and the password p@ss.
  if (const auto at = address.rfind('@'); at != std::string_view::npos) {
    const std::string_view userinfo = address.substr(0, at);
    const auto colon = userinfo.find(':');
    auto user = percent_decode(userinfo.substr(0, colon));
    auto password = percent_decode(colon == std::string_view::npos ? std::string_view{}
                                                                   : userinfo.substr(colon + 1));
    if (!user || !password) return invalid("bad percent escape");
    proxy.user = std::move(*user);
    proxy.password = std::move(*password);
    address.remove_prefix(at + 1);
  }

  std::string_view host = address;
  std::string_view port;
  // A bracketed IPv6 host loses its brackets; "[::1]:8080" gives host ::1 and port 8080.
  if (address.starts_with('[')) {
    const auto close = address.find(']');
    if (close == std::string_view::npos) return invalid("unclosed IPv6 address");
    host = address.substr(1, close - 1);
    std::string_view rest = address.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return invalid("text after the IPv6 address");
      port = rest.substr(1);
      if (port.empty()) return invalid("empty port");
    }
  } else if (const auto colon = address.rfind(':'); colon != std::string_view::npos) {
    host = address.substr(0, colon);
    port = address.substr(colon + 1);
    if (port.empty()) return invalid("empty port");
  }
  if (host.empty()) return invalid("no host");
  // Bracketed hosts skip this check because their colons are expected.
  if (host.find_first_of(" \t:[]") != std::string_view::npos && !address.starts_with('[')) {
    return invalid("bad host");
  }
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole port must be digits and within 1 to 65535; with no port, proxy.port keeps its
    // default.
    if (ec != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
      return invalid("bad port");
    }
    proxy.port = static_cast<uint16_t>(value);
  }
  proxy.host = std::string(host);
  return proxy;
}

bool bypasses_proxy(std::string_view host, std::string_view no_proxy) {
  // The host is trimmed, unbracketed and lowercased before matching; an empty host never bypasses.
  const std::string target = lowercase(strip_brackets(trim(host)));
  if (target.empty()) return false;
  while (!no_proxy.empty()) {
    const auto comma = no_proxy.find(',');
    std::string_view entry = trim(no_proxy.substr(0, comma));
    no_proxy = comma == std::string_view::npos ? std::string_view{} : no_proxy.substr(comma + 1);

    if (entry == "*") return true;
    // Ports are dropped from entries: a bracketed entry keeps what is inside, an entry with
    // exactly one colon loses what follows it, so "example.com:443" matches example.com.
    if (entry.starts_with('[')) {
      entry = entry.substr(1, entry.find(']') - 1);
    } else if (std::ranges::count(entry, ':') == 1) {
      entry = entry.substr(0, entry.find(':'));
    }
    // "*.example.com" and ".example.com" both reduce to example.com, matching the domain itself
    // and its subdomains.
    if (entry.starts_with("*.")) entry.remove_prefix(1);
    if (entry.starts_with('.')) entry.remove_prefix(1);
    if (entry.empty()) continue;

    const std::string domain = lowercase(entry);
    if (target == domain) return true;
    // A suffix match must fall on a label boundary: a.example.com matches example.com,
    // badexample.com does not.
    if (target.size() > domain.size() && target.ends_with(domain) &&
        target[target.size() - domain.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

std::expected<std::optional<ProxyServer>, Error> choose_proxy(std::string_view host,
                                                              const EnvLookup& env) {
  // Upper-case names are tried before lower-case ones, and all, https and http in that order; the
  // first non-blank one wins.
  const auto address = first_set(
      env, {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"});
  if (!address) return std::optional<ProxyServer>{};
  const auto no_proxy = first_set(env, {"NO_PROXY", "no_proxy"});
  // The bypass check runs before parsing, so a bypassed host never gets a malformed-address error.
  if (no_proxy && bypasses_proxy(host, *no_proxy)) return std::optional<ProxyServer>{};
  auto proxy = parse_proxy_address(*address);
  if (!proxy) return std::unexpected(proxy.error());
  return std::optional<ProxyServer>{std::move(*proxy)};
}

}  // namespace lwk
