/*
 * Carries out what the user asked: engine commands go to the running engine, to a freshly
 * restarted one, or with no engine into the stored preferences, and the other actions call the
 * window, the system services or the update worker directly.
 */
#include <variant>

#include "app/app.h"
#include "log/log.h"
#include "platform/overloaded.h"
#include "update/service_address.h"

namespace lwk {

bool App::send_to_engine(const EngineCommand& command) const {
  // Copies the sender under the lock so the send runs without holding it; false means no engine
  // took the command.
  return commands->copy().send(command);
}

void App::apply_engine_command(const EngineCommand& command) {
  if (send_to_engine(command)) return;
  // A failed send means the engine ended; when a new one starts, it gets the same command at once.
  if (supervise_engine()) {
    if (!send_to_engine(command)) log::warn(kAppTarget, "the restarted engine is gone already");
    return;
  }
  // No new engine, yet not marked dead: the old one is still stopping, so the command is only
  // logged.
  if (!engine_dead) {
    log::warn(kAppTarget, "command lost, the engine is stopping ({})", command.describe());
    return;
  }
  keep_settings_while_stopped(command);
}

// With no engine to store them, the App stores the settings itself so that no click is
// lost; the other commands need a running engine.
void App::keep_settings_while_stopped(const EngineCommand& command) {
  // Stays empty for every command except the three settings, which makes the method log and return
  // below.
  std::function<void(Preferences&)> change;
  std::visit(Overloaded{
                 [&](const EngineCommand::SetActive& c) { change = [on = c.on](Preferences& p) { p.is_active = on; }; },
                 [&](const EngineCommand::SetIntervalMinutes& c) {
                   change = [m = c.minutes](Preferences& p) { p.each_minutes_moving = m; };
                 },
                 [&](const EngineCommand::SetSchedule& c) {
                   change = [s = c.schedule](Preferences& p) { p.schedule = s; };
                 },
                 [](const auto&) {},
             },
             command.value);
  if (!change) {
    log::info(kAppTarget, "the engine is stopped: {} has no effect", command.describe());
    return;
  }
  if (auto saved = prefs->update(change); !saved) {
    log::warn(kAppTarget, "the settings were not saved ({})", saved.error().text);
  }
  // Rebuilt from the stored settings so the window shows the change, keeping the platform notice
  // as it was.
  status = status_from_preferences(prefs->snapshot(), status.platform_notice);
}

void App::hide_to_tray() {
  // Hiding needs a working tray icon to bring the window back; without one the window is only
  // minimised so it stays reachable.
  if (tray_wanted && !tray_failed->load()) {
    window->set_visible(false);
    window->hide_native();
    window_shown->store(false);
  } else {
    window->minimise();
  }
}

void App::apply_action(ui::Context& ctx, const UiAction& action) {
  std::visit(
      Overloaded{
          [&](const UiAction::Engine& a) { apply_engine_command(a.command); },
          [&](const UiAction::SetAutostart& a) {
            autostart_error = services.set_autostart(a.on);
            autostart_on = services.autostart_present();
          },
          [](const UiAction::OpenAccessibilitySettings&) {},
          [&](const UiAction::OpenReleasePage&) {
            if (release && release->page_url) services.open_url(*release->page_url);
          },
          [&](const UiAction::OpenWebsite&) { services.open_url(kWebsiteUrl); },
          [&](const UiAction::ToggleChangelog&) { changelog_shown = !changelog_shown; },
          [&](const UiAction::SetLanguage& a) {
            const Language old = language;
            language = a.language;
            // Stored for the update worker, which reads it from its own thread.
            shared_language->store(static_cast<uint8_t>(a.language));
            if (auto saved = prefs->update([l = a.language](Preferences& p) { p.language = l; }); !saved) {
              log::warn(kAppTarget, "the language was not saved ({})", saved.error().text);
            }
            // Only a real change while a release is shown asks the update worker for a new check.
            if (a.language != old && release) {
              shared->update_sender.with([](Sender<CheckNow>& sender) { (void)sender.send(CheckNow{}); });
            }
          },
          [&](const UiAction::SetTheme& a) {
            const bool light = a.look == Look::Light;
            ctx.set_theme_preference(light ? ui::ThemePreference::Light : ui::ThemePreference::Dark);
            const Theme theme = light ? Theme::Pearl : Theme::Graphite;
            if (auto saved = prefs->update([theme](Preferences& p) { p.theme = theme; }); !saved) {
              log::warn(kAppTarget, "the theme was not saved ({})", saved.error().text);
            }
            // A zero delay repaints at once, so the new theme shows without waiting for input.
            window->request_repaint_after(std::chrono::nanoseconds::zero());
          },
          [&](const UiAction::HideToTray&) { hide_to_tray(); },
          [&](const UiAction::Quit&) {
            // Marks the close as deliberate, so logic lets it through instead of hiding to the
            // tray.
            quitting = true;
            window->close();
          },
      },
      action.value);
}

}  // namespace lwk
