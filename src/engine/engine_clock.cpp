/*
 * Gives the engine real time: the wall, steady and local clocks, thread sleeps, and a blocking
 * receive on the command channel. That receive waits either with no limit or up to a steady-clock
 * deadline.
 */
#include "engine/engine_clock.h"

#include <thread>

namespace lwk {

namespace {

class SystemEngineClock final : public EngineClock {
 public:
  EngineNow now() override {
    // The local date-time is derived from this same wall reading, so the two never disagree within
    // one EngineNow.
    const WallTicks wall = wall_now();
    const auto instant = std::chrono::steady_clock::now();
    return EngineNow{instant, wall, to_local(wall)};
  }

  void sleep(std::chrono::nanoseconds duration) override { std::this_thread::sleep_for(duration); }

  std::expected<EngineCommand, RecvError> wait(Receiver<EngineCommand>& commands,
                                               std::optional<std::chrono::steady_clock::time_point> deadline) override {
    return deadline ? commands.recv_until(*deadline) : commands.recv();
  }
};

}  // namespace

std::shared_ptr<EngineClock> system_engine_clock() { return std::make_shared<SystemEngineClock>(); }

}  // namespace lwk
