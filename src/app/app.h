#pragma once
// The App: the object that the window layer drives once per frame on the main thread.
// It takes what the other threads sent through its inbox, draws the window, applies the
// user's actions and keeps an engine running. Its work is split by concern:
//
//   app_construction.cpp  building it and starting its threads
//   app_frame.cpp         one frame of the window (App::ui)
//   app_logic.cpp         the inbox, the close button and the tray view (App::logic)
//   app_actions.cpp       the user's actions (App::apply_action, App::hide_to_tray)
//   app_supervisor.cpp    starting a new engine when the old one ended
//   app_wake.cpp          waking the window from other threads
//   app_show.cpp          showing and raising the window
//
// Everything the App does to its window goes through `AppWindow`, and every other
// system call through `AppServices`, so that tests drive it with fakes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app_inbox.h"
#include "app/app_shared.h"
#include "app/app_window.h"
#include "app/restart_policy.h"
#include "engine/engine_handle.h"
#include "engine/engine_status.h"
#include "window/application.h"
#include "platform/error.h"
#include "platform/guarded.h"
#include "prefs/prefs_store.h"
#include "tray/tray.h"
#include "tray/tray_view.h"
#include "ui/context.h"
#include "ui/ui.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"

namespace lwk {

// Starts a new engine with the App's preferences and inbox; may be called any number of times.
using EngineSpawner = std::function<std::expected<EngineHandle, Error>()>;

// The system services the App calls besides its window.
struct AppServices {
  std::function<void(std::string_view address)> open_url;
  // Adds or removes the start-up entry; the error text when that fails.
  std::function<std::optional<std::string>(bool on)> set_autostart;
  std::function<bool()> autostart_present;
  std::function<std::chrono::steady_clock::time_point()> now;
  // Points an existing start-up entry at this executable; logs its own failure.
  std::function<void()> repair_autostart;
};

// The link opener, the start-up entry and the monotonic clock of this platform.
AppServices platform_app_services();

// What start-up hands to App construction.
struct StartOptions {
  std::shared_ptr<PrefsStore> prefs;
  std::shared_ptr<AppShared> shared;
  bool start_hidden = false;
  bool tray_wanted = true;  // closing the window hides it to the tray
  bool tray_rescue = true;  // a hidden start whose tray fails shows the window
};

// The engine status shown before the engine publishes one, and while it is stopped:
// the stored settings, no timers.
EngineStatus status_from_preferences(const Preferences& prefs, bool platform_notice = false);

class App final : public window::Application {
 public:
  // Builds the App once the main window exists, and starts its threads.
  static std::unique_ptr<App> create(window::CreationContext& creation, StartOptions options);

  App(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<AppShared> shared, std::shared_ptr<AppInbox> inbox,
      std::unique_ptr<AppWindow> window, AppServices services);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  // Shuts the shared services down first; a shutdown that already ran finds nothing to do.
  ~App() override;

  // Once per frame, before ui.
  void logic(ui::Context& ctx) override;
  void ui(ui::Ui& root) override;
  void on_exit() override { shared->shutdown(); }
  // The palette's background: Graphite when dark, Pearl otherwise.
  window::ClearColor clear_color(const ui::Visuals& visuals) const override;

  void apply_action(ui::Context& ctx, const UiAction& action);
  // To the tray when there is a working tray icon, else minimised.
  void hide_to_tray();
  // True when a new engine was started; its sender is then in `commands`.
  bool supervise_engine();
  void show_main_window(bool activate);
  // What the tray shows for the present state.
  TrayView tray_view() const;

  RestartPolicy restarts;
  std::optional<TrayView> tray_texts;
  std::optional<TrayHandles> tray;  // absent when the tray could not be built
  std::optional<std::string> autostart_error;
  std::optional<UpdateNotice> release;
  EngineStatus status;
  std::shared_ptr<AppInbox> inbox;
  std::shared_ptr<PrefsStore> prefs;
  // Shared with the tray dispatcher; replaced after a restart. Locked only to clone or replace.
  std::shared_ptr<Guarded<Sender<EngineCommand>>> commands;
  std::shared_ptr<AppShared> shared;
  std::shared_ptr<std::atomic<bool>> window_shown;  // also read by the inbox waker
  std::shared_ptr<std::atomic<bool>> tray_failed;
  std::shared_ptr<std::atomic<bool>> running;  // read by the tray dispatcher
  std::shared_ptr<Guarded<std::optional<std::string>>> release_page_url;  // only an address that passed the test
  std::shared_ptr<std::atomic<uint8_t>> shared_language;  // read by the update worker
  std::optional<EngineSpawner> engine_spawner;
  std::unique_ptr<AppWindow> window;
  AppServices services;
  std::optional<ui::Rect> recentre_area;  // the first show centres the window in it
  float last_height = 640;
  bool engine_dead = false;
  bool tray_wanted = true;
  bool hide_on_first_frame = false;
  bool quitting = false;
  bool autostart_on = false;
  bool changelog_shown = false;
  Language language = Language::English;

 private:
  bool send_to_engine(const EngineCommand& command) const;
  void apply_engine_command(const EngineCommand& command);
  void keep_settings_while_stopped(const EngineCommand& command);
  void take_announcement(const Release& announced);
  void refresh_tray();
};

// The language when none is chosen: French for every French variant of the system's
// user interface language (a Windows language id), else English.
Language default_language(uint16_t ui_language_id);

// Whether "--hidden" is one of the arguments after the program path, exactly.
bool start_hidden_requested(std::span<const std::string> arguments);

// Where the first show after a hidden start puts the window: centred in `area`, at least
// 90 points above its bottom, never beyond its left or top edge.
ui::Vec2 recentred_position(const ui::Rect& area, float height);

}  // namespace lwk
