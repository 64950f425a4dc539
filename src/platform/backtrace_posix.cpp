#include <execinfo.h>

#include <cstdlib>

#include <fmt/format.h>

#include "platform/backtrace.h"

namespace lwk {

std::string capture_backtrace() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  char** symbols = ::backtrace_symbols(frames, count);
  std::string out;
  // Frame 0 is this function.
  for (int i = 1; i < count; ++i) {
    out += fmt::format("  {:2}: {}\n", i - 1, symbols != nullptr ? symbols[i] : fmt::format("{}", frames[i]));
  }
  std::free(symbols);
  return out;
}

}  // namespace lwk
