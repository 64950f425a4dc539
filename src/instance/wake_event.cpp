/*
 * Signals the running copy's wake event by its derived name. It retries a fixed number of times,
 * because the listener may not have created the event yet.
 */
#include "instance/wake_event.h"

#include <chrono>
#include <thread>

#include "instance/wake_event_name.h"

namespace lwk {

std::expected<void, Error> wake_running_copy(const std::filesystem::path& data_folder) {
  constexpr int kAttempts = 10;
  constexpr auto kApart = std::chrono::milliseconds(300);
  const std::string name = wake_event_name(data_folder);
  std::expected<void, Error> result;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    result = WakeEvent::signal(name);
    if (result) return result;
    // There is no sleep after the final attempt; its error becomes the result.
    if (attempt < kAttempts) std::this_thread::sleep_for(kApart);
  }
  return result;
}

}  // namespace lwk
