#pragma once
// The three platform services the engine thread uses. Made on the engine thread at its
// start and destroyed there at its end, which releases a keep-awake request still held.

#include <memory>

#include "engine/awake_guard.h"
#include "engine/idle_clock.h"
#include "engine/pointer_backend.h"

namespace lwk {

struct EngineBackends {
  std::unique_ptr<PointerBackend> pointer;
  std::unique_ptr<IdleClock> idle;
  std::unique_ptr<AwakeGuard> awake;
};

// Windows: the real pointer, idle clock and keep-awake request. Natively, where the
// program is only a test harness: a pointer that reports itself unavailable, no idle
// time and a keep-awake request that is never granted.
EngineBackends make_platform_backends();

}  // namespace lwk
