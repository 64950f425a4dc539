#pragma once
// The single way back to the App from every other thread. Writers queue an event (the
// engine also stores its latest status) and then call the waker, which decides whether
// the window must repaint or wake. The App takes the whole queue at each frame.
//
// The lock guards only the queue and the latest status: the waker always runs after it
// is released, on the writer's thread. Header-only, since the engine thread in the core
// library pushes into it.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/app_event.h"
#include "engine/engine_status.h"

namespace lwk {

// `status` is the published status for StatusChanged from the engine, else null.
using AppWaker = std::function<void(const AppEvent& event, const EngineStatus* status)>;

class AppInbox {
 public:
  explicit AppInbox(AppWaker waker) : waker_(std::move(waker)) {}

  // Queues without waking. A StatusChanged already waiting absorbs a new one.
  void push(AppEvent event) {
    std::lock_guard lock(mutex_);
    if (event.is<AppEvent::StatusChanged>()) {
      for (const AppEvent& queued : queue_) {
        if (queued.is<AppEvent::StatusChanged>()) return;
      }
    }
    queue_.push_back(std::move(event));
  }

  void publish_status(const EngineStatus& status) {
    {
      std::lock_guard lock(mutex_);
      latest_status_ = status;
    }
    push(AppEvent::StatusChanged{});
    wake(AppEvent::StatusChanged{}, &status);
  }

  void push_event(AppEvent event) {
    push(event);
    wake(event, nullptr);
  }

  // Every queued event, oldest first, leaving the queue empty.
  std::vector<AppEvent> take_events() {
    std::deque<AppEvent> taken;
    {
      std::lock_guard lock(mutex_);
      taken.swap(queue_);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
  }

  std::optional<EngineStatus> latest_status() const {
    std::lock_guard lock(mutex_);
    return latest_status_;
  }

 private:
  void wake(const AppEvent& event, const EngineStatus* status) const {
    if (waker_) waker_(event, status);
  }

  const AppWaker waker_;
  mutable std::mutex mutex_;
  std::deque<AppEvent> queue_;
  std::optional<EngineStatus> latest_status_;
};

}  // namespace lwk
