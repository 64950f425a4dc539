/*
 * Parses and serialises URLs following the URL standard's rules. parse_url trims the input, reads
 * the scheme, cuts off fragment and query, then either keeps the rest as a path or reads an
 * authority (userinfo, host, port) and resolves the path's dot segments. parse_host handles
 * bracketed IPv6, opaque hosts of non-special schemes, and ASCII-only domains, which become IPv4
 * addresses when their last label is numeric. href rebuilds the text from these parts, with
 * serialize_host writing IPv4 dotted and IPv6 with its longest zero run compressed.
 */
#include "app/url.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <vector>

namespace lwk {
namespace {

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Only meaningful for hex digits: OR with 0x20 lowercases A to F, so 'C' gives 12.
int hex_value(char c) { return is_ascii_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
// Only ASCII letters change; the bytes of other characters pass unchanged.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string ascii_lowercase(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(), ascii_lower);
  return out;
}

// A port equal to the scheme's default is left out of the parsed URL.
std::optional<uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

// file has no default port but is still special, so backslashes count as slashes and an authority
// is read.
bool is_special(std::string_view scheme) { return scheme == "file" || default_port(scheme).has_value(); }

// The percent-encode sets, each a superset of the one before it.
enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };

bool in_set(unsigned char c, EncodeSet set) {
  // Controls, DEL and every byte of a UTF-8 sequence are encoded in any set.
  if (c < 0x20 || c > 0x7e) return true;
  auto any_of = [c](std::string_view chars) { return chars.find(static_cast<char>(c)) != std::string_view::npos; };
  switch (set) {
    case EncodeSet::C0Control:
      return false;
    case EncodeSet::Fragment:
      return any_of(" \"<>`");
    case EncodeSet::Query:
      return any_of(" \"#<>");
    case EncodeSet::SpecialQuery:
      return any_of(" \"#<>'");
    case EncodeSet::Path:
      return any_of(" \"#<>?^`{}");
    case EncodeSet::Userinfo:
      return any_of(" \"#<>?^`{}/:;=@[\\]|");
  }
  return false;
}

std::string percent_encode(std::string_view s, EncodeSet set) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (in_set(c, set)) {
      // Each byte becomes '%' and two uppercase hex digits, so a space gives "%20" and the two
      // UTF-8 bytes of "é" give "%C3%A9".
      out += fmt::format("%{:02X}", c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string percent_decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // i + 2 < size needs both hex digits inside the string; a '%' without two hex digits after it
    // is copied unchanged, while "%41" gives 'A'.
    if (s[i] == '%' && i + 2 < s.size() && is_hex_digit(s[i + 1]) && is_hex_digit(s[i + 2])) {
      out += static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Always returns at least one part: an empty string gives one empty part, and "a.b." gives "a",
// "b" and "".
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// One part of an IPv4 address: decimal, octal after a leading 0, hexadecimal after
// 0x. Values beyond 32 bits only need to stay "too large", so they saturate.
std::optional<uint64_t> parse_ipv4_number(std::string_view s) {
  // An empty part, as in "1..2", is no number.
  if (s.empty()) return std::nullopt;
  int radix = 10;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    radix = 16;
    s.remove_prefix(2);
  } else if (s.size() >= 2 && s[0] == '0') {
    radix = 8;
    s.remove_prefix(1);
  }
  uint64_t value = 0;
  for (const char c : s) {
    // In octal the digits 8 and 9 are refused, so "08" is not a number; "0x" alone reads as 0.
    const bool valid = radix == 16 ? is_hex_digit(c) : is_ascii_digit(c) && c - '0' < radix;
    if (!valid) return std::nullopt;
    // Capping at 2^40 keeps the next multiplication by 16 from overflowing while any capped value
    // stays above every IPv4 limit.
    value = std::min<uint64_t>(value * radix + hex_value(c), uint64_t{1} << 40);
  }
  return value;
}

// A domain counts as numeric when its last label, after dropping one trailing empty label, is all
// digits or a valid IPv4 number: "example.1" and "a.0x10" are, "example.com" is not.
bool ends_in_a_number(std::string_view domain) {
  auto parts = split(domain, '.');
  if (parts.back().empty()) {
    // A domain that is a single empty label has no last label to test.
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty() && std::ranges::all_of(last, is_ascii_digit)) return true;
  return parse_ipv4_number(last).has_value();
}

std::optional<uint32_t> parse_ipv4(std::string_view s) {
  auto parts = split(s, '.');
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<uint64_t> numbers;
  for (const std::string_view part : parts) {
    const auto n = parse_ipv4_number(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  const uint64_t last = numbers.back();
  // The last number fills every byte left: with four numbers it must be below 2^8, with two below
  // 2^24, with one below 2^32, so "1.65536" gives 1.1.0.0.
  if (last >= uint64_t{1} << (8 * (5 - numbers.size()))) return std::nullopt;
  uint64_t address = last;
  // Each leading number becomes one byte from the top: "192.168.1" gives 192<<24 + 168<<16 + 1,
  // which is 192.168.0.1.
  for (size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return static_cast<uint32_t>(address);
}

// Reads the text inside the brackets into eight 16-bit pieces; compress records where "::" stood,
// and the pieces read after it move to the end when the text is done, so "1::2" gives
// 1,0,0,0,0,0,0,2.
std::optional<std::array<uint16_t, 8>> parse_ipv6(std::string_view s) {
  std::array<uint16_t, 8> address{};
  size_t piece = 0;
  std::optional<size_t> compress;
  size_t p = 0;
  auto at = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };
  if (at(p) == ':') {
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    compress = ++piece;
  }
  while (p < s.size()) {
    // Once eight pieces are filled, any text left fails.
    if (piece == 8) return std::nullopt;
    if (at(p) == ':') {
      if (compress) return std::nullopt;
      ++p;
      compress = ++piece;
      continue;
    }
    uint32_t value = 0;
    size_t length = 0;
    // At most four hex digits per piece, so a piece never exceeds 0xffff.
    while (length < 4 && p < s.size() && is_hex_digit(at(p))) {
      value = value * 16 + hex_value(at(p));
      ++p;
      ++length;
    }
    // A '.' right after the digits starts an IPv4 tail, so the digits just read are read again in
    // decimal.
    if (at(p) == '.') {
      // The last 32 bits written as an IPv4 address, strictly in decimal.
      if (length == 0 || piece > 6) return std::nullopt;
      p -= length;
      int numbers_seen = 0;
      while (p < s.size()) {
        if (numbers_seen > 0) {
          if (at(p) != '.' || numbers_seen >= 4) return std::nullopt;
          ++p;
        }
        if (!is_ascii_digit(at(p))) return std::nullopt;
        std::optional<uint32_t> part;
        while (is_ascii_digit(at(p))) {
          const uint32_t digit = at(p) - '0';
          // A part that is already 0 gets another digit only when it began with a zero, so leading
          // zeros such as "01" are refused.
          if (part == 0u) return std::nullopt;
          part = part ? *part * 10 + digit : digit;
          if (*part > 255) return std::nullopt;
          ++p;
        }
        address[piece] = static_cast<uint16_t>(address[piece] * 0x100 + *part);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    // One ':' ends the piece; a second ':' right after it is taken as "::" on the next pass, while
    // a ':' at the very end fails.
    if (at(p) == ':') {
      ++p;
      if (p == s.size()) return std::nullopt;
    } else if (p < s.size()) {
      return std::nullopt;
    }
    address[piece++] = static_cast<uint16_t>(value);
  }
  // Without "::" all eight pieces must be present; with it, the pieces after it are swapped into
  // the last places, leaving zeros in between.
  if (compress) {
    size_t swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return std::nullopt;
  }
  return address;
}

// Refused in any host; domains refuse controls, '%' and DEL as well.
bool is_forbidden_host_code_point(char c) {
  return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == '/' || c == ':' ||
         c == '<' || c == '>' || c == '?' || c == '@' || c == '[' || c == '\\' || c == ']' || c == '^' || c == '|';
}

bool is_forbidden_domain_code_point(char c) {
  return is_forbidden_host_code_point(c) || static_cast<unsigned char>(c) < 0x20 || c == '%' || c == 0x7f;
}

std::optional<UrlHost> parse_host(std::string_view input, bool special) {
  if (input.starts_with('[')) {
    if (!input.ends_with(']')) return std::nullopt;
    const auto pieces = parse_ipv6(input.substr(1, input.size() - 2));
    if (!pieces) return std::nullopt;
    return UrlHost{UrlHost::Ipv6{*pieces}};
  }
  if (!special) {
    if (std::ranges::any_of(input, is_forbidden_host_code_point)) return std::nullopt;
    return UrlHost{UrlHost::Opaque{percent_encode(input, EncodeSet::C0Control)}};
  }
  // Special hosts are percent-decoded first, so "ex%61mple.org" is read as "example.org" and then
  // checked.
  const std::string decoded = percent_decode(input);
  // Outside ASCII the standard goes through IDNA; the release page test refuses such
  // hosts whatever IDNA would make of them, so they fail here, before any IDNA step.
  // A label already in IDNA's "xn--" form would need the same tables to be checked.
  if (std::ranges::any_of(decoded, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return std::nullopt;
  std::string domain = ascii_lowercase(decoded);
  if (domain.empty()) return std::nullopt;
  for (const std::string_view label : split(domain, '.')) {
    if (label.starts_with("xn--")) return std::nullopt;
  }
  if (std::ranges::any_of(domain, is_forbidden_domain_code_point)) return std::nullopt;
  if (ends_in_a_number(domain)) {
    const auto address = parse_ipv4(domain);
    if (!address) return std::nullopt;
    return UrlHost{UrlHost::Ipv4{*address}};
  }
  return UrlHost{UrlHost::Domain{std::move(domain)}};
}

// Dot segments also match their percent-encoded forms, with either case of the hex letter.
bool is_single_dot(std::string_view s) { return s == "." || ascii_lowercase(s) == "%2e"; }

bool is_double_dot(std::string_view s) {
  const std::string l = ascii_lowercase(s);
  return l == ".." || l == ".%2e" || l == "%2e." || l == "%2e%2e";
}

// The path after the host: segments, with "." and ".." resolved as the standard does.
std::string parse_path(std::string_view input, bool special) {
  auto is_separator = [special](char c) { return c == '/' || (special && c == '\\'); };
  // The separator after the host is dropped so that it does not give an empty first segment.
  if (!input.empty() && is_separator(input.front())) input.remove_prefix(1);
  std::vector<std::string> segments;
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < input.size() && !is_separator(input[end])) ++end;
    const std::string_view segment = input.substr(start, end - start);
    const bool last = end == input.size();
    // ".." removes the segment before it but never goes above the root; as the last segment it
    // leaves an empty one, so "/a/b/.." gives "/a/".
    if (is_double_dot(segment)) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot(segment)) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(percent_encode(segment, EncodeSet::Path));
    }
    if (last) break;
    start = end + 1;
  }
  // An empty input gives one empty segment, so the path is "/".
  std::string path;
  for (const std::string& segment : segments) path += "/" + segment;
  return path;
}

struct HostAndPort {
  std::optional<UrlHost> host;
  std::optional<uint16_t> port;
};

// The first ':' outside brackets separates host from port, so the colons inside an IPv6 host are
// skipped.
std::optional<HostAndPort> parse_host_and_port(std::string_view text, std::string_view scheme, bool special) {
  size_t colon = std::string_view::npos;
  bool in_brackets = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') in_brackets = true;
    if (text[i] == ']') in_brackets = false;
    if (text[i] == ':' && !in_brackets) {
      colon = i;
      break;
    }
  }
  const std::string_view host_text = text.substr(0, colon);
  HostAndPort result;
  if (host_text.empty()) {
    // Special schemes need a host, and an empty host followed by a port fails for any scheme.
    if (special || colon != std::string_view::npos) return std::nullopt;
    result.host = UrlHost{UrlHost::Opaque{}};
  } else {
    result.host = parse_host(host_text, special);
    if (!result.host) return std::nullopt;
  }
  if (colon != std::string_view::npos) {
    const std::string_view port_text = text.substr(colon + 1);
    // An empty port, as in "host:", is accepted and leaves no port.
    if (!std::ranges::all_of(port_text, is_ascii_digit)) return std::nullopt;
    if (!port_text.empty()) {
      uint32_t port = 0;
      for (const char c : port_text) {
        port = port * 10 + (c - '0');
        if (port > 65535) return std::nullopt;
      }
      if (port != default_port(scheme)) result.port = static_cast<uint16_t>(port);
    }
  }
  return result;
}

// Cuts everything after the first mark off the end of rest and encodes it; the fragment is cut
// before the query, so a '?' inside the fragment stays there.
void split_off(std::string_view& rest, char mark, std::optional<std::string>& out, EncodeSet set) {
  const size_t at = rest.find(mark);
  if (at == std::string_view::npos) return;
  out = percent_encode(rest.substr(at + 1), set);
  rest = rest.substr(0, at);
}

}  // namespace

std::string serialize_host(const UrlHost& host) {
  if (const auto* domain = std::get_if<UrlHost::Domain>(&host.value)) return domain->name;
  if (const auto* opaque = std::get_if<UrlHost::Opaque>(&host.value)) return opaque->text;
  if (const auto* v4 = std::get_if<UrlHost::Ipv4>(&host.value)) {
    const uint32_t a = v4->address;
    return fmt::format("{}.{}.{}.{}", a >> 24, (a >> 16) & 255, (a >> 8) & 255, a & 255);
  }
  const auto& pieces = std::get<UrlHost::Ipv6>(host.value).pieces;
  // The first longest run of at least two zero pieces is written as "::".
  size_t best_start = 8;
  // A lone zero piece is never compressed, and on a tie the strict test keeps the first run:
  // 1,0,0,2,0,0,0,3 gives "[1:0:0:2::3]".
  size_t best_length = 1;
  for (size_t i = 0; i < 8;) {
    size_t j = i;
    while (j < 8 && pieces[j] == 0) ++j;
    if (j - i > best_length) {
      best_start = i;
      best_length = j - i;
    }
    i = j == i ? i + 1 : j;
  }
  std::string out = "[";
  for (size_t i = 0; i < 8; ++i) {
    if (i == best_start) {
      // At the start "::" is written whole; elsewhere the ':' after the previous piece supplies
      // the first colon, and a run reaching the last piece gives "[1::]".
      out += i == 0 ? "::" : ":";
      i += best_length - 1;
      continue;
    }
    out += fmt::format("{:x}", pieces[i]);
    if (i != 7) out += ":";
  }
  return out + "]";
}

std::string Url::href() const {
  std::string out = scheme + ":";
  if (host) {
    out += "//";
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out += "@";
    }
    out += serialize_host(*host);
    if (port) out += fmt::format(":{}", *port);
  } else if (path.starts_with("//")) {
    out += "/.";
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::optional<Url> parse_url(std::string_view raw) {
  // Bytes up to space are trimmed from both ends, then tabs and line breaks anywhere are removed,
  // so "ht\ntps:" reads as "https:".
  auto c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!raw.empty() && c0_or_space(raw.front())) raw.remove_prefix(1);
  while (!raw.empty() && c0_or_space(raw.back())) raw.remove_suffix(1);
  std::string input;
  for (const char c : raw) {
    if (c != '\t' && c != '\n' && c != '\r') input += c;
  }

  // The scheme is a letter followed by letters, digits, '+', '-' or '.', ended by ':'; text
  // without one, such as a relative address, is refused.
  if (input.empty() || !is_ascii_alpha(input[0])) return std::nullopt;
  size_t colon = 1;
  while (colon < input.size() && (std::isalnum(static_cast<unsigned char>(input[colon])) || input[colon] == '+' ||
                                  input[colon] == '-' || input[colon] == '.')) {
    ++colon;
  }
  if (colon == input.size() || input[colon] != ':') return std::nullopt;

  Url url;
  url.scheme = ascii_lowercase(std::string_view(input).substr(0, colon));
  const bool special = is_special(url.scheme);
  std::string_view rest = std::string_view(input).substr(colon + 1);
  split_off(rest, '#', url.fragment, EncodeSet::Fragment);
  split_off(rest, '?', url.query, special ? EncodeSet::SpecialQuery : EncodeSet::Query);

  auto is_slash = [special](char c) { return c == '/' || (special && c == '\\'); };
  // Non-special schemes take an authority only after "//"; otherwise the rest is the path, so
  // "mailto:a@b" has the path "a@b" and no host.
  const bool has_authority = special || (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/');
  if (!has_authority) {
    if (rest.starts_with('/')) {
      url.path = parse_path(rest, false);
    } else {
      url.path = percent_encode(rest, EncodeSet::C0Control);
    }
    return url;
  }

  if (url.scheme == "file") {
    // file: takes a host only after two slashes, and "localhost" means none.
    std::string_view host_text;
    if (rest.size() >= 2 && is_slash(rest[0]) && is_slash(rest[1])) {
      rest.remove_prefix(2);
      size_t end = 0;
      while (end < rest.size() && !is_slash(rest[end])) ++end;
      host_text = rest.substr(0, end);
      rest.remove_prefix(end);
    }
    // With no host text the host is an empty domain, not absent.
    url.host = UrlHost{UrlHost::Domain{}};
    if (!host_text.empty()) {
      auto host = parse_host(host_text, true);
      if (!host) return std::nullopt;
      if (host != UrlHost{UrlHost::Domain{"localhost"}}) url.host = std::move(host);
    }
    url.path = parse_path(rest, true);
    return url;
  }

  if (special) {
    while (!rest.empty() && is_slash(rest.front())) rest.remove_prefix(1);
  } else {
    // Here exactly the two slashes checked above are dropped.
    rest.remove_prefix(2);
  }
  size_t authority_end = 0;
  while (authority_end < rest.size() && !is_slash(rest[authority_end])) ++authority_end;
  std::string_view authority = rest.substr(0, authority_end);
  rest.remove_prefix(authority_end);

  // The last '@' ends the userinfo, so an '@' inside a password stays there and is encoded as
  // "%40".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view userinfo = authority.substr(0, at);
    const size_t separator = userinfo.find(':');
    url.username = percent_encode(userinfo.substr(0, separator), EncodeSet::Userinfo);
    if (separator != std::string_view::npos) {
      url.password = percent_encode(userinfo.substr(separator + 1), EncodeSet::Userinfo);
    }
    authority = authority.substr(at + 1);
    // A userinfo with nothing after the '@' fails.
    if (authority.empty()) return std::nullopt;
  }
  auto host_and_port = parse_host_and_port(authority, url.scheme, special);
  if (!host_and_port) return std::nullopt;
  url.host = std::move(host_and_port->host);
  url.port = host_and_port->port;
  url.path = parse_path(rest, special);
  // Non-special URLs with nothing after the authority get an empty path instead of "/".
  if (!special && rest.empty()) url.path.clear();
  return url;
}

}  // namespace lwk
