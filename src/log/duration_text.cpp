#include "log/duration_text.h"

#include <cstdint>
#include <string>

namespace lwk {
namespace {

// whole.fraction with the fraction written over `digits` places, trailing zeros cut.
std::string decimal(uint64_t whole, uint64_t fraction, int digits, const char* unit) {
  std::string text = std::to_string(whole);
  if (fraction != 0) {
    std::string frac = std::to_string(fraction);
    frac.insert(0, static_cast<size_t>(digits) - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    text += '.';
    text += frac;
  }
  return text + unit;
}

}  // namespace

std::string duration_text(std::chrono::nanoseconds d) {
  // Negative durations have no meaning for the callers; show them as their magnitude
  // with a sign rather than wrapping around.
  std::string sign;
  uint64_t ns = 0;
  if (d.count() < 0) {
    sign = "-";
    ns = static_cast<uint64_t>(-(d.count() + 1)) + 1;
  } else {
    ns = static_cast<uint64_t>(d.count());
  }
  if (ns >= 1'000'000'000) return sign + decimal(ns / 1'000'000'000, ns % 1'000'000'000, 9, "s");
  if (ns >= 1'000'000) return sign + decimal(ns / 1'000'000, ns % 1'000'000, 6, "ms");
  if (ns >= 1'000) return sign + decimal(ns / 1'000, ns % 1'000, 3, "\xC2\xB5s");
  return sign + std::to_string(ns) + "ns";
}

}  // namespace lwk
