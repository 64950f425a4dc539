#pragma once
// A panic: a broken invariant that ends the current thread's work. It is an exception
// so that a thread's top can catch it and report where it happened; uncaught, it ends
// the process through the terminate handler.

#include <atomic>
#include <exception>
#include <source_location>
#include <string>

namespace lwk {

class Panic : public std::exception {
 public:
  Panic(std::string message, std::source_location where) : message_(std::move(message)), where_(where) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const std::source_location& where() const { return where_; }

 private:
  std::string message_;
  std::source_location where_;
};

// Sees every panic before it unwinds, so that its message and place reach the log even
// when a thread's top catches it. Installed once at start by the log's panic hook.
using PanicReporter = void (*)(const Panic&) noexcept;

namespace detail {
inline std::atomic<PanicReporter> panic_reporter{nullptr};
}

inline void set_panic_reporter(PanicReporter reporter) { detail::panic_reporter.store(reporter); }

[[noreturn]] inline void panic(std::string message, std::source_location where = std::source_location::current()) {
  Panic raised(std::move(message), where);
  if (const PanicReporter report = detail::panic_reporter.load()) report(raised);
  throw raised;
}

}  // namespace lwk
