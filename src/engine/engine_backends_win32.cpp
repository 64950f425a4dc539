/*
 * Builds the engine's backends from the Windows pointer, idle clock and keep-awake guard, each
 * owned by the returned EngineBackends.
 */
#include "engine/engine_backends.h"
#include "platform/windows_awake_guard.h"
#include "platform/windows_idle_clock.h"
#include "platform/windows_pointer.h"

namespace lwk {

EngineBackends make_platform_backends() {
  return EngineBackends{std::make_unique<WindowsPointer>(), std::make_unique<WindowsIdleClock>(),
                        std::make_unique<WindowsAwakeGuard>()};
}

}  // namespace lwk
