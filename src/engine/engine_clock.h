#pragma once
// The engine thread's view of time: reading the clocks, sleeping between pointer steps
// and waiting for the next command. Tests substitute one that runs engine time by hand.

#include <chrono>
#include <expected>
#include <memory>
#include <optional>

#include "engine/engine_command.h"
#include "engine/engine_state.h"
#include "platform/channel.h"

namespace lwk {

class EngineClock {
 public:
  virtual ~EngineClock() = default;

  // Wall clock first, then the monotonic clock, then the local date-time of that wall reading.
  virtual EngineNow now() = 0;
  virtual void sleep(std::chrono::nanoseconds duration) = 0;
  // The next command; Timeout once the deadline passes; Disconnected when every sender is gone.
  virtual std::expected<EngineCommand, RecvError> wait(Receiver<EngineCommand>& commands,
                                                       std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
};

std::shared_ptr<EngineClock> system_engine_clock();

}  // namespace lwk
