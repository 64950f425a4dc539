#include "app/app.h"
#include "app/app_wake.h"
#include "app/layer_window.h"
#include "log/log.h"
#include "platform/ui_language.h"
#include "window/window_waker.h"
#include "tray/tray.h"
#include "ui/style.h"
#include "update/update_client.h"
#include "update/update_worker.h"

namespace lwk {
namespace {

// The primary monitor's whole rectangle (not its work area) in points, where the first
// show of a hidden start centres the window.
std::optional<ui::Rect> primary_monitor_area(const window::WindowFacts& facts) {
  if (!facts.primary_monitor || facts.pixels_per_point <= 0) return std::nullopt;
  const window::PixelRect& m = *facts.primary_monitor;
  const float ppp = facts.pixels_per_point;
  return ui::Rect{m.left / ppp, m.top / ppp, (m.left + m.width) / ppp, (m.top + m.height) / ppp};
}

}  // namespace

// The order matters: the engine starts before the tray exists, the language is known
// before the update worker starts, and the tray is built last from the finished App.
std::unique_ptr<App> App::create(window::CreationContext& creation, StartOptions options) {
  ui::Context& ctx = creation.ctx;
  const std::shared_ptr<PrefsStore> prefs = options.prefs;
  const std::shared_ptr<AppShared> shared = options.shared;
  const AppServices services = platform_app_services();

  ui::install_fonts(ctx);
  ui::install_theme_styles(ctx);
  ui::apply_theme_preference(ctx, prefs->snapshot().theme);

  const auto handle = creation.window ? creation.window : std::make_shared<window::WindowHandle>();
  if (creation.window) {
    window::window_waker().set([weak = std::weak_ptr(creation.window)] { window::wake_window(weak); });
  }

  std::optional<ui::Rect> recentre_area;
  if (options.start_hidden && creation.window) recentre_area = primary_monitor_area(creation.window->facts());

  auto window_shown = std::make_shared<std::atomic<bool>>(!options.start_hidden);
  auto waker = std::make_shared<WakerState>();
  waker->window_shown = window_shown;
  waker->window = std::make_shared<LayerWindow>(handle, creation.native_window);
  waker->wake_hook = [] { window::window_waker().call(); };
  auto inbox = std::make_shared<AppInbox>(ui_waker(waker));

  EngineSpawner spawner = [prefs, inbox] { return spawn_engine(prefs, inbox); };
  std::optional<Sender<EngineCommand>> engine_sender;
  if (auto engine = spawner()) {
    engine_sender = engine->command_sender();
    (void)shared->engine_handle.replace(std::move(*engine));
  } else {
    log::warn(kAppTarget, "engine thread not started ({})", engine.error().text);
  }

  if (auto record = shared->instance_lock.take()) {
    // Logs "second copies cannot wake this one" itself when it fails.
    auto listener = start_instance_listener(record->data_folder, [inbox] { inbox->push_event(AppEvent::Show{}); });
    if (listener) (void)shared->listener.replace(std::move(*listener));
    (void)shared->instance_lock.replace(std::move(record));
  }

  services.repair_autostart();

  auto app = std::make_unique<App>(prefs, shared, inbox,
                                   std::make_unique<LayerWindow>(handle, creation.native_window), services);
  app->language = prefs->snapshot().language.value_or(default_language(user_ui_language_id()));
  app->shared_language->store(static_cast<uint8_t>(app->language));
  (void)shared->prefs.replace(prefs);
  app->window_shown = window_shown;
  // Without an engine, a channel that nobody reads: every send fails and hands over to
  // the supervisor.
  if (engine_sender) app->commands->replace(std::move(*engine_sender));
  app->tray_wanted = options.tray_wanted;

  auto [check_now, check_now_receiver] = Channel<CheckNow>::create();
  auto worker = start_update_worker(UpdateWorker{
      .check_now = check_now_source(std::move(check_now_receiver)),
      .first_delay = kFirstUpdateDelay,
      .shared_language = app->shared_language,
      .announce = [inbox](Release release) { inbox->push_event(AppEvent::UpdateAvailable{std::move(release)}); },
      .client = make_update_client(),
  });
  if (worker) {
    (void)shared->update_sender.replace(std::move(check_now));
  } else {
    log::warn(kAppTarget, "update checker not started ({})", worker.error().text);
  }

  app->engine_spawner = std::move(spawner);
  app->engine_dead = !engine_sender.has_value();
  app->recentre_area = recentre_area;
  app->hide_on_first_frame = options.start_hidden;
  app->autostart_on = services.autostart_present();

  app->tray_texts = app->tray_view();
  TrayLinks links{app->running, inbox, app->release_page_url, app->commands, services.open_url};
  app->tray = start_tray(*app->tray_texts, std::move(links),
                         make_window_hook_host(creation.hooks, creation.native_window));
  if (!app->tray) {
    // Closing the window then quits, and a hidden window could never be opened again.
    app->tray_failed->store(true);
    if (options.start_hidden && options.tray_rescue) inbox->push_event(AppEvent::Show{});
  }
  return app;
}

}  // namespace lwk
