/*
 * Builds App through App::create on a window handle with fixed monitor facts and real engine,
 * listener and update threads. It then checks how a hidden or shown start sets up the window, the
 * recentre area, the tray fallback and the running workers. Destroying an App marks its AppShared
 * as stopping, so a test that creates a second App needs a fresh AppShared.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "window/window_handle.h"

namespace lwk::test {
namespace {

// App construction on a window handle that no event loop drives: the engine, the
// listener and the update worker are the real threads of the native build.
class AppConstructionTest : public ::testing::Test {
 protected:
  AppConstructionTest() { RecordingLogger::instance().clear(); }

  // The monitor is 2560x1440 pixels at 1.5 pixels per point, so the recentre area comes out as
  // about 1706.67 by 960 points.
  std::unique_ptr<App> create(bool hidden, bool rescue) {
    window::WindowFacts facts;
    facts.pixels_per_point = 1.5f;
    facts.primary_monitor = window::PixelRect{0, 0, 2560, 1440};
    handle->set_facts(facts);
    window::CreationContext creation{ctx, handle, nullptr, hooks};
    return App::create(creation, StartOptions{.prefs = prefs,
                                              .shared = shared,
                                              .start_hidden = hidden,
                                              .tray_wanted = true,
                                              .tray_rescue = rescue});
  }

  size_t queued_shows(App& app) {
    // take_events drains the inbox, so the Show events of an app can be counted only once.
    return std::ranges::count_if(app.inbox->take_events(), [](const AppEvent& e) { return e.is<AppEvent::Show>(); });
  }

  ui::Context ctx;
  window::WindowHooks hooks;
  std::shared_ptr<window::WindowHandle> handle = std::make_shared<window::WindowHandle>();
  std::atomic<bool> shutting_down{false};
  std::shared_ptr<AppShared> shared = std::make_shared<AppShared>(std::nullopt, &shutting_down);
  std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>(
      std::nullopt, Preferences{.each_minutes_moving = 9, .language = Language::French}, true);
};

TEST_F(AppConstructionTest, AHiddenStartWithoutATrayIsRescuedOnceAndCentredLater) {
  auto app = create(true, true);
  // A hidden start whose tray icon fails queues exactly one Show, while hide_on_first_frame and
  // window_shown still describe the hidden start.
  EXPECT_EQ(queued_shows(*app), 1u);
  EXPECT_TRUE(app->hide_on_first_frame);
  EXPECT_FALSE(app->window_shown->load());
  ASSERT_TRUE(app->recentre_area);
  EXPECT_FLOAT_EQ(app->recentre_area->right, 2560 / 1.5f);
  EXPECT_FLOAT_EQ(app->recentre_area->bottom, 960);
  EXPECT_EQ(app->recentre_area->left, 0);
  EXPECT_TRUE(app->tray_failed->load());
  // Natively there is no notification area; under Windows this handle has no window.
  EXPECT_TRUE(RecordingLogger::instance().lines().back().starts_with("WARN [Lullwick::tray] no tray icon ("))
      << RecordingLogger::instance().lines().back();
}

TEST_F(AppConstructionTest, TheRescueCanBeSwitchedOffAndAShownStartNeedsNone) {
  auto app = create(true, false);
  EXPECT_EQ(queued_shows(*app), 0u);
  app.reset();
  // Destroying the first app set this AppShared to stopping, so the second app needs a new one.
  shared = std::make_shared<AppShared>(std::nullopt, &shutting_down);
  app = create(false, true);
  EXPECT_EQ(queued_shows(*app), 0u);
  EXPECT_FALSE(app->recentre_area);
  EXPECT_TRUE(app->window_shown->load());
}

TEST_F(AppConstructionTest, StartsFromTheStoredSettingsWithAnEngineAndAnUpdateWorker) {
  auto app = create(false, true);
  // The stored interval of 9 becomes 4, the same limit seen in the settings tests.
  EXPECT_EQ(app->status.interval_minutes, 4);
  EXPECT_EQ(app->language, Language::French);
  EXPECT_EQ(app->shared_language->load(), static_cast<uint8_t>(Language::French));
  EXPECT_FALSE(app->engine_dead);
  EXPECT_TRUE(app->engine_spawner);
  bool checks_wanted = false;
  shared->update_sender.with([&](Sender<CheckNow>&) { checks_wanted = true; });
  EXPECT_TRUE(checks_wanted);
  // A command can still be sent, so the engine's command channel is open.
  EXPECT_TRUE(app->commands->copy().send(EngineCommand::MoveNow{}));
  app.reset();
  EXPECT_TRUE(shared->stopping());
  // Destroying the app marks the shared state as stopping and takes the engine handle out of it.
  EXPECT_FALSE(shared->engine_handle.take());
}

}  // namespace
}  // namespace lwk::test
