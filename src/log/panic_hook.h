#pragma once
// The panic hook: every panic, and every exception or crash that ends the process,
// is written to the log as one PANIC line with the thread's name, the place and the
// message, followed by a backtrace of the thread; then the handler that was installed
// before runs as it would have.

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

#include "log/log_file.h"

namespace lwk {

// "<time> PANIC thread '<thread>' at <location>: <message>\n<backtrace>\n".
std::string format_panic_line(std::string_view timestamp, std::string_view thread, std::string_view location,
                              std::string_view message, std::string_view backtrace);

// The calling thread's name; "main" or "<unnamed>" for a thread without one.
std::string panic_thread_label();

// Installs the hook in front of the current panic reporter, terminate handler and
// (on Windows) unhandled-exception filter. A second call only redirects the hook to
// `sink`.
void install_panic_hook(LogSink& sink);

// What the hook writes, from any thread; used by the platform's crash filter too.
void write_panic(std::string_view location, std::string_view message);

// For a catch block at a thread's top: the PANIC line of the exception being handled,
// its type and message. A Panic needs none, it was written when raised.
void write_caught_panic() noexcept;

// For an exception caught where it must not go on (a window procedure, which the
// system's frames call) and written there with write_caught_panic: throws it again, once
// unwinding is safe, as a Panic, so that the catch at the thread's top does not write
// it a second time.
[[noreturn]] void rethrow_as_panic(std::exception_ptr caught,
                                   std::source_location where = std::source_location::current());

namespace detail {
// The platform part: Windows reports crashes (access violations and the like) through
// an unhandled-exception filter; elsewhere there is nothing to install.
void install_crash_filter();
}  // namespace detail

}  // namespace lwk
