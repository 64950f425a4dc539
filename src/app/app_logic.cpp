/*
 * Runs before each frame: drains the inbox oldest first, turns a close of the window into hiding
 * to the tray when a tray works, and pushes changed texts to the tray; update announcements are
 * recorded here and shown once per version.
 */
#include <variant>

#include "app/app.h"
#include "app/release_page.h"
#include "log/log.h"
#include "platform/overloaded.h"

namespace lwk {

void App::logic(ui::Context& /*ctx*/) {
  for (const AppEvent& event : inbox->take_events()) {
    std::visit(Overloaded{
                   [&](const AppEvent::Show&) { show_main_window(true); },
                   [&](const AppEvent::Quit&) {
                     quitting = true;
                     window->close();
                   },
                   [&](const AppEvent::StatusChanged&) {
                     // The event carries nothing; the status shown is the latest one the engine
                     // stored.
                     if (auto latest = inbox->latest_status()) status = *latest;
                   },
                   [&](const AppEvent::UpdateAvailable& e) { take_announcement(e.release); },
                   [&](const AppEvent::EngineStopped&) { (void)supervise_engine(); },
               },
               event.value);
  }

  if (window->close_requested() && !quitting) {
    // The window closes for real when no tray is wanted or the tray failed; otherwise the close is
    // cancelled and the window hidden.
    if (!tray_wanted || tray_failed->load()) {
      quitting = true;
    } else {
      window->cancel_close();
      hide_to_tray();
    }
  }

  refresh_tray();
}

void App::take_announcement(const Release& announced) {
  auto notice = update_notice_from(announced);
  if (!notice) return;
  release_page_url->replace(notice->page_url);
  // A different version starts with its changelog folded.
  if (!release || release->version != notice->version) changelog_shown = false;
  const std::string version = notice->version;
  release = std::move(notice);

  // A version already recorded is neither saved again nor shown.
  if (prefs->snapshot().last_notified_update_version == version) return;
  if (auto saved = prefs->update([&](Preferences& p) { p.last_notified_update_version = version; }); !saved) {
    log::warn(kAppTarget, "the announced version was not saved ({})", saved.error().text);
  }
  // Shown once per version, without taking the focus from what the user is doing.
  if (!window_shown->load()) show_main_window(false);
}

void App::refresh_tray() {
  TrayView view = tray_view();
  if (tray_texts == view) return;
  // Mirrors the view for the tray dispatcher: not paused means running.
  running->store(!view.paused);
  if (tray) update_tray(*tray, view);
  tray_texts = std::move(view);
}

}  // namespace lwk
