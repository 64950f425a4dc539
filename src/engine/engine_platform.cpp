// The engine as the program runs it: real clocks, the platform's backends and a seed
// from the operating system. Kept apart so that tests linking the engine with their own
// environment need no platform backends.

#include "engine/engine_handle.h"
#include "platform/os_random.h"

namespace lwk {

EngineEnvironment platform_engine_environment() {
  return EngineEnvironment{make_platform_backends, system_engine_clock(), os_random_u64};
}

std::expected<EngineHandle, Error> spawn_engine(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<AppInbox> inbox) {
  return spawn_engine(std::move(prefs), std::move(inbox), platform_engine_environment());
}

}  // namespace lwk
