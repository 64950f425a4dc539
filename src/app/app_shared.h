#pragma once
// The long-lived services that main and the App share, each in a slot of its own, and
// their one orderly shutdown. main creates it (with the instance lock when this copy
// holds it), App construction fills the other slots, and the first shutdown empties
// them; every later call, at the App's end, after the event loop or when the last
// handle goes, finds nothing left to stop.
//
// Each slot has its own lock, held only to put a value in or take it out: no slot lock
// is held while another lock is taken or a thread is waited for.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/slot.h"
#include "engine/engine_handle.h"
#include "instance/instance_listener.h"
#include "instance/instance_lock.h"
#include "platform/channel.h"
#include "prefs/prefs_store.h"
#include "update/update_worker.h"

namespace lwk {

// The data folder and the open, locked "instance.lock" in it.
struct InstanceLockRecord {
  std::filesystem::path data_folder;
  InstanceLock lock;
};

// Set once by the first shutdown: from then on the inbox waker no longer calls the
// window's wake hook.
std::atomic<bool>& process_shutting_down();

inline constexpr const char* kAppTarget = "Lullwick::app";

class AppShared {
 public:
  explicit AppShared(std::optional<InstanceLockRecord> instance_lock,
                     std::atomic<bool>* shutting_down = &process_shutting_down());
  AppShared(const AppShared&) = delete;
  AppShared& operator=(const AppShared&) = delete;
  ~AppShared() { shutdown(); }

  // Stops the update worker, the engine (up to 2 s) and the listener (up to 500 ms),
  // saves the preferences and releases the instance lock, in that order.
  void shutdown() noexcept;
  bool stopping() const { return stopping_.load(); }

  Slot<EngineHandle> engine_handle;
  Slot<InstanceListener> listener;
  Slot<std::shared_ptr<PrefsStore>> prefs;
  Slot<InstanceLockRecord> instance_lock;
  Slot<Sender<CheckNow>> update_sender;

 private:
  std::atomic<bool> stopping_{false};
  std::atomic<bool>* const shutting_down_;
};

}  // namespace lwk
