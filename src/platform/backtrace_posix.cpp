/*
 * Builds backtraces on POSIX from `backtrace` and `backtrace_symbols`, which return one malloc'd
 * block freed with `std::free`; without symbol text, raw addresses are printed.
 */
#include <execinfo.h>

#include <cstdlib>

#include <fmt/format.h>

#include "platform/backtrace.h"

namespace lwk {

std::string code_address_text(const void* address) {
  char** symbols = ::backtrace_symbols(const_cast<void**>(&address), 1);
  std::string text = symbols != nullptr ? symbols[0] : fmt::format("{}", address);
  std::free(symbols);
  return text;
}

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
