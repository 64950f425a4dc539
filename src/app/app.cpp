/*
 * Holds the App's constructor and destructor and small helpers: the status built from stored
 * preferences, the default language, the --hidden test and where a hidden start's first show puts
 * the window.
 */
#include "app/app.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine_state.h"
#include "ui/palette.h"

namespace lwk {

EngineStatus status_from_preferences(const Preferences& prefs, bool platform_notice) {
  EngineStatus status;
  status.schedule = prefs.schedule;
  status.mode = prefs.is_active ? EngineMode::running() : EngineMode::off();
  status.interval_minutes = clamp_interval_minutes(prefs.each_minutes_moving);
  status.keep_awake_granted = true;
  status.platform_notice = platform_notice;
  return status;
}

App::App(std::shared_ptr<PrefsStore> prefs_store, std::shared_ptr<AppShared> shared_services,
         std::shared_ptr<AppInbox> app_inbox, std::unique_ptr<AppWindow> main_window, AppServices app_services)
    : inbox(std::move(app_inbox)),
      prefs(std::move(prefs_store)),
      shared(std::move(shared_services)),
      window(std::move(main_window)),
      services(std::move(app_services)) {
  const Preferences snapshot = prefs->snapshot();
  // Serves until the engine publishes a status; create later replaces the language and
  // window_shown set here.
  status = status_from_preferences(snapshot);
  language = snapshot.language.value_or(Language::English);
  // No engine yet: a channel nobody reads, until construction or the supervisor puts one in.
  commands = std::make_shared<Guarded<Sender<EngineCommand>>>(Channel<EngineCommand>::create().first);
  window_shown = std::make_shared<std::atomic<bool>>(true);
  tray_failed = std::make_shared<std::atomic<bool>>(false);
  running = std::make_shared<std::atomic<bool>>(snapshot.is_active);
  release_page_url = std::make_shared<Guarded<std::optional<std::string>>>();
  shared_language = std::make_shared<std::atomic<uint8_t>>(static_cast<uint8_t>(language));
}

App::~App() { shared->shutdown(); }

window::ClearColor App::clear_color(const ui::Visuals& visuals) const {
  const Color c = palette_for(visuals.dark).background;
  // Palette channels run 0 to 255 while the clear colour wants 0 to 1, always opaque.
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

Language default_language(uint16_t ui_language_id) {
  constexpr uint16_t kLangFrench = 0x0c;
  // The low ten bits of a Windows language id hold the primary language, so 0x040c and 0x0c0c both
  // mask to 0x0c and give French.
  return (ui_language_id & 0x3ff) == kLangFrench ? Language::French : Language::English;
}

bool start_hidden_requested(std::span<const std::string> arguments) {
  // An exact match only: "--Hidden" or "--hidden=1" do not count.
  return std::ranges::find(arguments, "--hidden") != arguments.end();
}

TrayView App::tray_view() const {
  return lwk::tray_view(engine_dead, status, release ? &*release : nullptr, language);
}

ui::Vec2 recentred_position(const ui::Rect& area, float height) {
  // fmax and fmin return the other operand when one is NaN.
  const float x = std::fmax(area.left, (area.left + area.right) / 2 - 440);
  const float y = std::fmax(area.top, std::fmin((area.top + area.bottom) / 2 - height / 2, area.bottom - 90 - height));
  return {x, y};
}

}  // namespace lwk
