/*
 * Defines the process-wide shutdown flag and AppShared's construction and shutdown. Shutdown takes
 * each service out of its slot before stopping it, so a later call skips what is already gone,
 * though the preferences are copied rather than taken and are saved again.
 */
#include "app/app_shared.h"

#include "log/log.h"

namespace lwk {

// A function-local static, so every caller shares one flag, created on first use.
std::atomic<bool>& process_shutting_down() {
  static std::atomic<bool> flag{false};
  return flag;
}

AppShared::AppShared(std::optional<InstanceLockRecord> lock, std::atomic<bool>* shutting_down)
    : shutting_down_(shutting_down) {
  instance_lock.replace(std::move(lock));
}

void AppShared::shutdown() noexcept {
  stopping_.store(true);
  shutting_down_->store(true);
  // The worker sees its channel disconnect and ends by itself; nobody waits for it.
  update_sender.take();
  if (auto engine = engine_handle.take()) engine->stop();
  // copy leaves the store in its slot; both the optional and the shared pointer inside it may be
  // empty, hence the double test.
  if (auto store = prefs.copy(); store && *store) {
    if (auto saved = (*store)->save(); !saved) {
      log::warn(kAppTarget, "the preferences were not saved at exit ({})", saved.error().text);
    }
  }
  if (auto running = listener.take()) running->stop();
  if (auto record = instance_lock.take()) record->lock.release();
}

}  // namespace lwk
