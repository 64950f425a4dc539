/*
 * Builds the thread-start error text, e.g. "<message> (C runtime error 11)", from the exception's
 * error code.
 */
#include "platform/error.h"

#include <fmt/format.h>

namespace lwk {

Error thread_start_error(const std::system_error& error) {
  return Error{fmt::format("{} (C runtime error {})", error.code().message(), error.code().value())};
}

}  // namespace lwk
