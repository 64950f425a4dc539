#pragma once
// The inbox's waker: after every push, on the pushing thread, it decides whether the
// window must repaint or, while hidden, be woken to run a frame, so that events reach
// the App even while it sits in the tray. A status wakes a hidden window only when what
// the tray shows would change; a countdown moving on does not.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/app_inbox.h"
#include "app/app_shared.h"
#include "app/app_window.h"
#include "tray/tray_view.h"

namespace lwk {

struct WakerState {
  std::shared_ptr<const std::atomic<bool>> window_shown;
  std::shared_ptr<WindowRemote> window;
  // Calls the window layer's process-wide wake hook, when one is set.
  std::function<void()> wake_hook;
  const std::atomic<bool>* shutting_down = &process_shutting_down();

  std::mutex lock;  // over last_tray_view; never held while the window is called
  std::optional<TrayView> last_tray_view;
};

void wake_ui_for_event(WakerState& state, const AppEvent& event, const EngineStatus* status);

AppWaker ui_waker(std::shared_ptr<WakerState> state);

}  // namespace lwk
