/*
 * Restarts the engine when its thread has ended, within the restart policy's limit, and marks the
 * engine dead whenever it cannot.
 */
#include "app/app.h"
#include "log/log.h"

namespace lwk {

bool App::supervise_engine() {
  if (quitting || shared->stopping()) return false;
  bool running_still = false;
  // Only a flag is read under the slot's lock; the spawn and the log calls happen after it is
  // released.
  shared->engine_handle.with([&](EngineHandle& handle) { running_still = handle.still_running(); });
  if (running_still) return false;
  if (!engine_spawner) {
    engine_dead = true;
    return false;
  }
  if (!restarts.try_attempt(services.now())) {
    log::error(kAppTarget, "the engine stopped again: no more restarts this hour");
    engine_dead = true;
    return false;
  }
  auto spawned = (*engine_spawner)();
  if (!spawned) {
    log::error(kAppTarget, "the engine stopped and could not be restarted ({})", spawned.error().text);
    engine_dead = true;
    return false;
  }
  log::warn(kAppTarget, "the engine stopped; restarted");
  // Commands are pointed at the new engine before its handle goes into the slot.
  commands->replace(spawned->command_sender());
  // The old handle finds its thread finished, so dropping it here returns at once.
  auto old = shared->engine_handle.replace(std::move(*spawned));
  old.reset();
  engine_dead = false;
  return true;
}

}  // namespace lwk
