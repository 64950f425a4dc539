#include "platform/unicode.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lwk {
namespace {

struct LowerRange {
  char32_t first;
  char32_t last;
  int32_t delta;
  uint32_t stride;
};

constexpr LowerRange kLowerRanges[] = {
#include "platform/lowercase_table.inc"
};

constexpr char32_t kReplacement = 0xFFFD;

char32_t lower_of(char32_t c) {
  const auto* it = std::upper_bound(std::begin(kLowerRanges), std::end(kLowerRanges), c,
                                    [](char32_t v, const LowerRange& r) { return v < r.first; });
  if (it == std::begin(kLowerRanges)) return c;
  const LowerRange& r = *(it - 1);
  if (c > r.last || (c - r.first) % r.stride != 0) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + r.delta);
}

// Decodes one UTF-8 sequence at pos and advances pos past it; a malformed sequence
// yields U+FFFD.
char32_t decode_one(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  std::size_t i = 1;
  for (; i < len && pos + i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (i < len) {
    pos += i;
    return kReplacement;
  }
  pos += len;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string wtf8_from_utf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

std::string to_lower(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = decode_one(utf8, pos);
    if (c == 0x130) {
      // The one character whose lower case is two: i followed by a combining dot above.
      out.push_back('i');
      append_utf8(out, 0x307);
    } else {
      append_utf8(out, lower_of(c));
    }
  }
  return out;
}

std::size_t white_space_length(std::string_view utf8, std::size_t pos) {
  if (pos >= utf8.size()) return 0;
  std::size_t end = pos;
  const char32_t c = decode_one(utf8, end);
  return is_white_space(c) ? end - pos : 0;
}

std::string_view trim_white_space(std::string_view utf8) {
  std::size_t begin = utf8.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t space = white_space_length(utf8, pos);
    if (space > 0) {
      pos += space;
      continue;
    }
    std::size_t next = pos;
    decode_one(utf8, next);
    begin = std::min(begin, pos);
    end = next;
    pos = next;
  }
  return begin < end ? utf8.substr(begin, end - begin) : std::string_view{};
}

}  // namespace lwk
