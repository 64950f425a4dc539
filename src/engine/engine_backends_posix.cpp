/*
 * Supplies backends that offer nothing to act on: the pointer always reports itself unavailable
 * and has no position, the idle time is unknown, and every keep-awake request is refused. The
 * engine's logic can then run without touching any device.
 */
#include "engine/engine_backends.h"

namespace lwk {

namespace {

class UnavailablePointer final : public PointerBackend {
 public:
  std::optional<BlockReason> blocked_reason() override { return BlockReason::PointerUnavailable; }
  std::optional<BlockReason> move_by(int32_t, int32_t) override { return BlockReason::PointerUnavailable; }
  std::optional<PointerPoint> position() override { return std::nullopt; }
  // Ignored, since there is no pointer to place.
  void set_position(int32_t, int32_t) override {}
};

class UnknownIdleClock final : public IdleClock {
 public:
  std::optional<std::chrono::nanoseconds> idle_time() override { return std::nullopt; }
};

class RefusingAwakeGuard final : public AwakeGuard {
 public:
  bool set_awake(bool) override { return false; }
};

}  // namespace

EngineBackends make_platform_backends() {
  return EngineBackends{std::make_unique<UnavailablePointer>(), std::make_unique<UnknownIdleClock>(),
                        std::make_unique<RefusingAwakeGuard>()};
}

}  // namespace lwk
