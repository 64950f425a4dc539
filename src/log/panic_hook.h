#pragma once
// The panic hook: every panic, and every exception or crash that ends the process,
// is written to the log as one PANIC line with the thread's name, the place and the
// message, followed by a backtrace of the thread; then the handler that was installed
// before runs as it would have.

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

namespace detail {
// The platform part: Windows reports crashes (access violations and the like) through
// an unhandled-exception filter; elsewhere there is nothing to install.
void install_crash_filter();
}  // namespace detail

}  // namespace lwk
