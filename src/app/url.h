#pragma once
// An absolute URL, parsed by the rules of the WHATWG URL standard for what the program
// checks before it opens an address from the network: trimming, the scheme, the
// credentials, the port (the scheme's default dropped), the host (domain, IPv4 in all
// its number forms, IPv6 with compression, percent-decoded, lower-cased), and the
// normalised serialisation. There is no base URL, so a relative address fails.
//
// One deliberate narrowing: a host with characters outside ASCII, or with a label already
// in its "xn--" form, fails to parse. The standard's parser would map such a host through
// IDNA to plain ASCII ("bücher.example" becomes "xn--bcher-kva.example"), so a check of
// the parsed host could not refuse it. There is no conformant IDNA mapping here (its
// tables, normalisation and Punycode validation), and a host that cannot be mapped exactly
// as the standard does is refused: that is the safe side, since an address from the
// network must never pass as another host.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lwk {

struct UrlHost {
  struct Domain {
    std::string name;  // lower-case ASCII
    bool operator==(const Domain&) const = default;
  };
  struct Ipv4 {
    uint32_t address = 0;
    bool operator==(const Ipv4&) const = default;
  };
  struct Ipv6 {
    std::array<uint16_t, 8> pieces{};
    bool operator==(const Ipv6&) const = default;
  };
  // The host of a scheme the standard does not know: kept as written, percent-encoded.
  struct Opaque {
    std::string text;
    bool operator==(const Opaque&) const = default;
  };

  std::variant<Domain, Ipv4, Ipv6, Opaque> value;

  bool operator==(const UrlHost&) const = default;
};

struct Url {
  std::string scheme;  // lower-case, without the colon
  std::string username;
  std::string password;
  std::optional<UrlHost> host;
  std::optional<uint16_t> port;  // absent also when it was the scheme's default
  std::string path;              // serialised, starting with "/" when the URL has a host
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // The normalised address, as the standard's serialiser writes it.
  std::string href() const;

  bool operator==(const Url&) const = default;
};

std::optional<Url> parse_url(std::string_view input);

// The host as the standard serialises it: dotted decimal, bracketed compressed IPv6, or the name.
std::string serialize_host(const UrlHost& host);

}  // namespace lwk
