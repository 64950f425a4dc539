#pragma once
// The error value of fallible operations: a text that names the operation and its
// cause. Operating-system errors end in " (os error N)" after the system's message.

#include <cstdint>
#include <string>
#include <system_error>

namespace lwk {

struct Error {
  std::string text;

  bool operator==(const Error&) const = default;
};

// The system's message for an error code (trailing line break removed), then
// " (os error N)". On Windows the code is a Win32 error; natively an errno value.
std::string os_error_text(uint32_t code);

// The calling thread's last operating-system error (GetLastError / errno).
uint32_t last_os_error();

inline Error os_error(uint32_t code) { return Error{os_error_text(code)}; }

// "<operation> failed (<system message> (os error N))" for the code a call returned.
inline Error call_failed(const std::string& operation, uint32_t code) {
  return Error{operation + " failed (" + os_error_text(code) + ")"};
}

// The same from the thread's last error; read it right after the call that failed.
inline Error call_failed(const std::string& operation) { return call_failed(operation, last_os_error()); }

// A thread that could not be started. The thread facility reports the C runtime's
// error number, which on Windows is no system error code (11 there would read "Bad
// format"): the runtime's own message is kept, with the number named as the runtime's.
Error thread_start_error(const std::system_error& error);

}  // namespace lwk
