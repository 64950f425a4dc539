#pragma once
// The wake event that a second start signals so that the running copy shows its
// window: an auto-reset event, so signals that arrive while nobody waits collapse into
// one.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/error.h"

namespace lwk {

class WakeEvent {
 public:
  // Creates the event under its name, not signalled. Natively there is no session
  // namespace: names reach only the events of the same process.
  static std::expected<std::shared_ptr<WakeEvent>, Error> create(const std::string& name);

  // One attempt at signalling the event of that name, which another process may own.
  static std::expected<void, Error> signal(const std::string& name);

  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;
  ~WakeEvent();

  void set() noexcept;
  // Blocks until the event is signalled and resets it; false when the wait failed.
  bool wait() noexcept;

 private:
  struct State;
  explicit WakeEvent(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Signals the running copy's event: up to 10 attempts, 300 ms apart, since the
// running copy may still be starting. Gives the last error when none succeeds.
std::expected<void, Error> wake_running_copy(const std::filesystem::path& data_folder);

}  // namespace lwk
