/*
 * Routes panics and process-ending exceptions to a log sink as PANIC lines. `install_panic_hook`
 * stores the sink and, only on its first call, puts `report_panic` in front of the earlier panic
 * reporter and `on_terminate` in front of the earlier terminate handler, then installs the crash
 * filter. `report_panic` writes the log line and then hands the panic on to the earlier reporter,
 * or writes a plain line to stderr when there was none. `on_terminate` writes the exception being
 * handled (a Panic was already written when raised) and then runs the earlier handler.
 * `write_panic` does nothing until a sink has been stored.
 */
#include "log/panic_hook.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include <fmt/format.h>

#include "platform/backtrace.h"
#include "platform/panic.h"
#include "platform/thread_name.h"

namespace lwk {
namespace {

constexpr std::string_view kOpaquePayload = "<a value that is not text>";

// Null until `install_panic_hook` runs; its release store pairs with the acquire load in
// `write_panic`, so a thread that sees the pointer also sees the sink as it was set up.
std::atomic<LogSink*> g_sink{nullptr};
// Written only inside the `call_once` in `install_panic_hook`, before `report_panic` or
// `on_terminate` can run.
PanicReporter g_previous_reporter = nullptr;
std::terminate_handler g_previous_terminate = nullptr;
std::once_flag g_installed;

std::string location_text(const std::source_location& where) {
  return fmt::format("{}:{}:{}", where.file_name(), where.line(), where.column());
}

void report_panic(const Panic& panic) noexcept {
  // Formatting and the sink may throw, and this function is noexcept, so everything is caught
  // below.
  try {
    write_panic(location_text(panic.where()), panic.message());
    if (g_previous_reporter != nullptr) {
      g_previous_reporter(panic);
    } else {
      // Without an earlier reporter the panic still reaches stderr, e.g. "thread 'main' panicked
      // at src/a.cpp:10:5:\nboom".
      const std::string text = fmt::format("thread '{}' panicked at {}:\n{}\n", panic_thread_label(),
                                           location_text(panic.where()), panic.message());
      std::fwrite(text.data(), 1, text.size(), stderr);
    }
  } catch (...) {
    // A report must never add a failure of its own.
  }
}

// The readable name of an exception's type, where the runtime can give one.
std::string type_name(const std::type_info* type) {
  if (type == nullptr) return "<unknown type>";
#if __has_include(<cxxabi.h>)
  int status = 0;
  // `__cxa_demangle` returns a malloc'd buffer, so the `unique_ptr` frees it with `std::free`; a
  // nonzero status means no readable name, and the raw name is returned instead.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  if (status == 0 && readable) return readable.get();
#endif
  return type->name();
}

// The type of the exception being handled, also when it is not a std::exception.
const std::type_info* current_exception_type() {
#if __has_include(<cxxabi.h>)
  return abi::__cxa_current_exception_type();
#else
  return nullptr;
#endif
}

// The exception being handled, which is not a Panic: its type and, when it has one, its
// message. Only inside a catch block.
std::string caught_exception_text() {
  try {
    // Rethrowing the handled exception lets the catch clauses sort it into a `std::exception`,
    // which has a message, or anything else, which has only a type.
    throw;
  } catch (const std::exception& e) {
    return fmt::format("{}: {}", type_name(&typeid(e)), e.what());
  } catch (...) {
    return fmt::format("{}: {}", type_name(current_exception_type()), kOpaquePayload);
  }
}

[[noreturn]] void on_terminate() noexcept {
  // Per thread: if writing the report itself ends in terminate on this thread, the second entry
  // skips the report and goes straight on to the earlier handler and abort, instead of recursing.
  static thread_local bool terminating = false;
  if (!terminating) {
    terminating = true;
    if (std::current_exception()) {
      write_caught_panic();
    } else {
      try {
        write_panic("<unknown>", "terminate called without an active exception");
      } catch (...) {
      }
    }
  }
  // The earlier handler is expected not to return; `std::abort` ends the process if it does.
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

}  // namespace

std::string format_panic_line(std::string_view timestamp, std::string_view thread, std::string_view location,
                              std::string_view message, std::string_view backtrace) {
  return fmt::format("{} PANIC thread '{}' at {}: {}\n{}\n", timestamp, thread, location, message, backtrace);
}

std::string panic_thread_label() {
  if (auto name = current_thread_name()) return *name;
  return is_main_thread() ? "main" : "<unnamed>";
}

void write_panic(std::string_view location, std::string_view message) {
  LogSink* sink = g_sink.load(std::memory_order_acquire);
  if (sink == nullptr) return;
  log_sink_write(*sink, format_panic_line(log_timestamp_now(), panic_thread_label(), location, message,
                                          capture_backtrace()));
}

void write_caught_panic() noexcept {
  try {
    const std::exception_ptr raised = std::current_exception();
    if (!raised) return;
    try {
      // Rethrown only to tell a Panic, which was written when raised, apart from every other
      // exception.
      std::rethrow_exception(raised);
    } catch (const Panic&) {
      // Reported when it was raised.
    } catch (...) {
      write_panic("<unknown>", caught_exception_text());
    }
  } catch (...) {
    // A report must never add a failure of its own.
  }
}

void rethrow_as_panic(std::exception_ptr caught, std::source_location where) {
  try {
    // A Panic passes through unchanged, keeping its own location; anything else becomes a Panic at
    // `where`, carrying its type and message.
    std::rethrow_exception(caught);
  } catch (const Panic&) {
    throw;
  } catch (...) {
    throw Panic(caught_exception_text(), where);
  }
}

void install_panic_hook(LogSink& sink) {
  g_sink.store(&sink, std::memory_order_release);
  // Later calls only swap the sink; chaining a second time would record `report_panic` as its own
  // earlier reporter and loop.
  std::call_once(g_installed, [] {
    // Read before `set_panic_reporter` replaces it, so the earlier reporter is kept.
    g_previous_reporter = detail::panic_reporter.load();
    set_panic_reporter(report_panic);
    g_previous_terminate = std::set_terminate(on_terminate);
    detail::install_crash_filter();
  });
}

}  // namespace lwk
