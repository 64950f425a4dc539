/*
 * Turns errno values into message text with strerror, and reads the calling thread's errno.
 */
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/error.h"

namespace lwk {

std::string os_error_text(uint32_t code) {
  return fmt::format("{} (os error {})", std::strerror(static_cast<int>(code)), code);
}

uint32_t last_os_error() { return static_cast<uint32_t>(errno); }

}  // namespace lwk
