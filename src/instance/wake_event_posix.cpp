/*
 * Emulates named events inside one process. A mutex-guarded registry maps names to weak
 * references. create registers an event, and signal looks one up and sets it. Each event is a flag
 * with a condition variable, and wait clears the flag after waking.
 */
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>

#include "instance/wake_event.h"

namespace lwk {
namespace {

// The process's own namespace of events, standing in for the logon session's.
struct Registry {
  std::mutex mutex;
  // These are weak references, so the registry never keeps an event alive. Once its owners drop
  // it, signal finds it expired and fails.
  std::map<std::string, std::weak_ptr<WakeEvent>> events;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

struct WakeEvent::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool signalled = false;
};

WakeEvent::WakeEvent(std::unique_ptr<State> state) : state_(std::move(state)) {}

WakeEvent::~WakeEvent() = default;

std::expected<std::shared_ptr<WakeEvent>, Error> WakeEvent::create(const std::string& name) {
  std::shared_ptr<WakeEvent> event(new WakeEvent(std::make_unique<State>()));
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // A second create under the same name replaces the entry. The earlier event then receives no
  // more signals.
  r.events[name] = event;
  return event;
}

std::expected<void, Error> WakeEvent::signal(const std::string& name) {
  std::shared_ptr<WakeEvent> event;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.events.find(name);
    if (it != r.events.end()) event = it->second.lock();
  }
  // ENOENT covers both a name never registered and an event already destroyed.
  if (!event) return std::unexpected(os_error(ENOENT));
  event->set();
  return {};
}

void WakeEvent::set() noexcept {
  {
    std::lock_guard lock(state_->mutex);
    state_->signalled = true;
  }
  state_->changed.notify_one();
}

bool WakeEvent::wait() noexcept {
  std::unique_lock lock(state_->mutex);
  // The predicate also covers a set that came before the wait. Clearing the flag afterwards gives
  // auto-reset: three sets before one wait produce a single wakeup.
  state_->changed.wait(lock, [this] { return state_->signalled; });
  state_->signalled = false;
  return true;
}

}  // namespace lwk
