#pragma once
// The process exit code of the program's main function, as the main thread's top sees
// it: 0 for success; 1 for the error it returned, written as "Error: <text>" on standard
// error; 101 for a panic or any other exception that reached the top, whose PANIC line
// the log then has.

#include <cstdio>
#include <expected>
#include <functional>

#include "platform/error.h"

namespace lwk {

inline constexpr int kExitError = 1;
inline constexpr int kExitPanic = 101;

// `errors` is standard error but for tests; a failed write is ignored.
int exit_code_of(const std::function<std::expected<void, Error>()>& body, std::FILE* errors = stderr);

}  // namespace lwk
