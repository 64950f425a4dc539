/*
 * Starts the program on the main thread. It opens the log under the data folder, takes the
 * single-instance lock and loads the preferences, then runs the window event loop, whose creator
 * builds the App once the window exists. A second copy wakes the running one and returns success
 * before it rotates the log or opens a window. `AppShared` takes over the lock record and is shut
 * down after the loop, whatever the loop returns. `run_lullwick` turns the result into an exit
 * code.
 */
#include "main/start_up.h"

#include <variant>

#include "accessibility/window_accessibility_win32.h"
#include "instance/instance_lock.h"
#include "instance/wake_event.h"
#include "log/app_logger.h"
#include "log/exit_code.h"
#include "log/log.h"
#include "log/log_file.h"
#include "platform/data_folder.h"
#include "platform/environment.h"
#include "platform/overloaded.h"
#include "platform/process.h"
#include "window/event_loop.h"
#include "ui/app_image.h"

namespace lwk {
namespace {

constexpr const char* kMainTarget = "Lullwick";

// A fixed 880×640 window without resizing or a maximize button; the icon is the tray image
// box-filtered to 128 pixels.
window::WindowOptions main_window_options(bool start_hidden) {
  window::WindowOptions options;
  options.title = "Lullwick v2.0.2";
  options.app_id = "lullwick";
  options.inner_size = {880, 640};
  options.resizable = false;
  options.maximize_button = false;
  options.icon = resize_box_filter(tray_icon_image(), 128);
  // Created off-screen; the first frame hides it.
  if (start_hidden) options.outer_position = ui::Vec2{-32000, -32000};
  return options;
}

}  // namespace

window::AppCreator create_app(StartOptions options) {
  // `mutable` lets the captured options be moved into `App::create`, which leaves the capture
  // moved-from after the first call.
  return [options = std::move(options)](window::CreationContext& creation) mutable -> std::unique_ptr<window::Application> {
    // Accessibility is attached to the creation context before the App is built from that same
    // context.
    accessibility::attach_accessibility(creation);
    return App::create(creation, std::move(options));
  };
}

std::expected<void, Error> lullwick_main() {
  // Without a data folder no log is started and no lock is taken; the program still runs,
  // unguarded.
  if (const auto folder = data_folder()) start_logging(*folder / "logs");

  const std::vector<std::string> arguments = process_arguments();
  const bool start_hidden = start_hidden_requested(arguments);

  std::optional<InstanceLockRecord> lock_record;
  if (const auto folder = data_folder()) {
    InstanceLockResult taken = take_instance_lock(*folder);
    // Three outcomes: the lock is ours, another copy holds it, or the lock cannot be used at all.
    const bool second_copy = std::visit(
        Overloaded{
            [&](InstanceLock& lock) {
              lock_record = InstanceLockRecord{*folder, std::move(lock)};
              // The log is rotated only by a copy that owns the lock, or that could not take one,
              // so a second copy never rotates the running copy's file.
              rotate_log_at_start();
              return false;
            },
            [&](const InstanceLockBusy&) {
              if (auto woken = wake_running_copy(*folder); !woken) {
                log::warn(kMainTarget, "the running copy could not be woken ({})", woken.error().text);
              }
              return true;
            },
            [&](const InstanceLockUnavailable& unavailable) {
              rotate_log_at_start();
              log::warn(kMainTarget, "single-instance lock unavailable ({}), starting unguarded",
                        unavailable.error.text);
              return false;
            },
        },
        taken);
    // The running copy owns the log: this one neither rotates it nor opens a window.
    if (second_copy) return {};
  }

  // `load_preferences` is told whether this copy holds the lock.
  const std::shared_ptr<PrefsStore> prefs = load_preferences(data_folder(), lock_record.has_value());
  // Set at all, even empty, switches the rescue off.
  const bool tray_rescue = !environment_variable("LWK_NO_TRAY_RESCUE").has_value();
  // The lock record moves into `AppShared`, which holds it until `shutdown`.
  const auto shared = std::make_shared<AppShared>(std::move(lock_record));

  auto result = window::run_event_loop(main_window_options(start_hidden),
                                       create_app(StartOptions{
                                           .prefs = prefs,
                                           .shared = shared,
                                           .start_hidden = start_hidden,
                                           .tray_wanted = true,
                                           .tray_rescue = tray_rescue,
                                       }));
  // Also after a failed loop, so that the threads stop and the lock is released.
  shared->shutdown();
  return result;
}

int run_lullwick() { return exit_code_of(lullwick_main); }

}  // namespace lwk
