#include "platform/json_numbers.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace lwk {
namespace {

// Finite and far past every integer range; no longer than any token it replaces, so
// the rewritten text is never longer than the original.
constexpr std::string_view kSaturated = "1e308";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_number_char(char c) { return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether `token` is one JSON number whose magnitude is too large for a double. Tiny
// magnitudes that round to zero are not: the reader accepts them.
bool overflows_double(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && token[i] == '-') ++i;
  const std::size_t int_begin = i;
  if (i < token.size() && token[i] == '0') {
    ++i;
  } else {
    while (i < token.size() && is_digit(token[i])) ++i;
  }
  const std::size_t int_end = i;
  if (int_end == int_begin) return false;
  std::size_t frac_begin = i, frac_end = i;
  if (i < token.size() && token[i] == '.') {
    frac_begin = ++i;
    while (i < token.size() && is_digit(token[i])) ++i;
    frac_end = i;
    if (frac_end == frac_begin) return false;
  }
  int64_t exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    const std::size_t exp_begin = i;
    for (; i < token.size() && is_digit(token[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (i == exp_begin) return false;
    if (negative) exponent = -exponent;
  }
  if (i != token.size()) return false;

  double value = 0;
  const auto parsed = std::from_chars(token.data(), token.data() + token.size(), value);
  if (parsed.ec != std::errc::result_out_of_range) return false;
  // Out of range either way: the number is huge when its first significant digit
  // stands before the decimal point once the exponent is applied.
  int64_t first_digit = 0;  // position of the first non-zero digit: 1 = units, 0 = tenths
  bool found = false;
  for (std::size_t k = int_begin; k < int_end && !found; ++k) {
    if (token[k] != '0') {
      first_digit = static_cast<int64_t>(int_end - k);
      found = true;
    }
  }
  for (std::size_t k = frac_begin; k < frac_end && !found; ++k) {
    if (token[k] != '0') {
      first_digit = -static_cast<int64_t>(k - frac_begin);
      found = true;
    }
  }
  return found && first_digit + exponent > 0;
}

}  // namespace

std::optional<std::string> with_saturated_numbers(std::string_view text) {
  std::optional<std::string> out;
  std::size_t copied = 0;  // text before this offset is already in `out`
  bool in_string = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        i += 2;
        continue;
      }
      if (c == '"') in_string = false;
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = true;
      ++i;
      continue;
    }
    if (c != '-' && !is_digit(c)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && is_number_char(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    if (overflows_double(token)) {
      if (!out) out.emplace();
      out->append(text.substr(copied, i - copied));
      if (token.front() == '-') out->push_back('-');
      out->append(kSaturated);
      copied = end;
    }
    i = end;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

}  // namespace lwk
