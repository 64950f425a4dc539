/*
 * Holds the platform-independent parts of the real file system: its sleep, one shared instance for
 * the process, and the too-large error.
 */
#include "platform/file_system.h"

#include <thread>

#include <fmt/format.h>

namespace lwk {

void SystemFileSystem::sleep_for(std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); }

std::shared_ptr<FileSystem> system_file_system() {
  // Made once, on the first call, and the same instance is handed to every caller after that.
  static const auto files = std::make_shared<SystemFileSystem>();
  return files;
}

IoError file_too_large(uint64_t max_bytes) {
  return IoError{IoKind::TooLarge, Error{fmt::format("larger than {} bytes", max_bytes)}};
}

}  // namespace lwk
