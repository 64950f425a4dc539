#include "platform/file_system.h"

#include <thread>

namespace lwk {

void SystemFileSystem::sleep_for(std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); }

std::shared_ptr<FileSystem> system_file_system() {
  static const auto files = std::make_shared<SystemFileSystem>();
  return files;
}

}  // namespace lwk
