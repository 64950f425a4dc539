/*
 * Checks App::logic: it takes the inbox's events in order, adopts the latest status, mirrors it
 * into the running flag and tray texts, handles the close button and stores announced versions.
 * recentred_position and show_main_window are tested here as well. Window effects are read from
 * the fixture's window log. Saving is read from the preference store's snapshot and revision.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace lwk::test {
namespace {

Release release_of(const char* version) { return Release{version, true, std::nullopt, std::nullopt}; }

TEST_F(AppTest, EventsAreHandledInTheOrderTheyCame) {
  make_app();
  app->window_shown->store(false);
  inbox->push_event(AppEvent::Show{});
  inbox->push_event(AppEvent::Quit{});
  app->logic(ctx);
  // Show makes the window visible, shows it natively with focus and asks for an immediate repaint,
  // and only after that does Quit close it.
  EXPECT_EQ(window_calls(), (std::vector<std::string>{"visible", "native show activated", "repaint after 0ms",
                                                      "close"}));
  EXPECT_TRUE(app->quitting);
  EXPECT_TRUE(app->window_shown->load());
}

TEST_F(AppTest, TheLatestStatusIsTakenAndTheTrayStateFollowsIt) {
  make_app();
  app->logic(ctx);
  EXPECT_TRUE(app->running->load());
  EngineStatus paused = app->status;
  paused.mode = EngineMode::paused(WallTicks{1});
  inbox->publish_status(paused);
  app->logic(ctx);
  EXPECT_EQ(app->status, paused);
  // A paused mode turns running off and marks the tray texts paused.
  EXPECT_FALSE(app->running->load());
  EXPECT_TRUE(app->tray_texts->paused);

  // A status that leaves the tray view as it is does not touch `running`.
  app->running->store(true);
  paused.interval_minutes = 1;
  inbox->publish_status(paused);
  app->logic(ctx);
  // running was set by hand and only the interval changed, so running stays true: it is written
  // only when the tray view changes.
  EXPECT_TRUE(app->running->load());
}

TEST_F(AppTest, TheCloseButtonQuitsWithoutATrayAndHidesWithOne) {
  make_app();
  window_log->close_requested = true;
  app->logic(ctx);
  // With a tray the close is cancelled and the window hidden instead.
  EXPECT_EQ(window_calls(), (std::vector<std::string>{"cancel close", "invisible", "native hide"}));
  EXPECT_FALSE(app->quitting);

  window_calls().clear();
  app->tray_failed->store(true);
  app->logic(ctx);
  EXPECT_TRUE(app->quitting);
  // Without a tray the close request goes through and quitting is set; a further frame with the
  // request still standing makes no calls.
  EXPECT_TRUE(window_calls().empty());  // the close goes through
  app->logic(ctx);
  EXPECT_TRUE(window_calls().empty());
}

TEST_F(AppTest, ANewVersionIsStoredOnceAndShowsTheHiddenWindowWithoutFocus) {
  make_app();
  app->window_shown->store(false);
  inbox->push_event(AppEvent::UpdateAvailable{release_of(" 2.1.0 ")});
  app->logic(ctx);
  // The announced version is stored without its surrounding spaces, and the hidden window is shown
  // without taking focus.
  EXPECT_EQ(prefs->snapshot().last_notified_update_version, "2.1.0");
  EXPECT_EQ(window_calls(), (std::vector<std::string>{"visible", "native show quietly", "repaint after 0ms"}));
  EXPECT_EQ(app->release->version, "2.1.0");
  EXPECT_EQ(app->tray_texts->update_version, "2.1.0");

  // Announced again: the banner stays, nothing is saved or shown.
  window_calls().clear();
  app->window_shown->store(false);
  app->changelog_shown = true;
  const uint64_t revision = prefs->revision();
  inbox->push_event(AppEvent::UpdateAvailable{release_of("2.1.0")});
  app->logic(ctx);
  // The same version again neither saves, shows the window nor closes the changelog.
  EXPECT_EQ(prefs->revision(), revision);
  EXPECT_TRUE(window_calls().empty());
  EXPECT_TRUE(app->changelog_shown);

  // A newer one closes the changelog of the old one; a shown window is left as it is.
  app->window_shown->store(true);
  inbox->push_event(AppEvent::UpdateAvailable{release_of("2.2.0")});
  app->logic(ctx);
  // A newer version closes the changelog and is saved, while the window that is already shown gets
  // no calls.
  EXPECT_FALSE(app->changelog_shown);
  EXPECT_EQ(prefs->snapshot().last_notified_update_version, "2.2.0");
  EXPECT_TRUE(window_calls().empty());
}

TEST_F(AppTest, AnAnnouncementThatCannotBeStoredIsStillShown) {
  make_app(unsaveable_store());
  app->window_shown->store(false);
  inbox->push_event(AppEvent::UpdateAvailable{release_of("2.1.0")});
  app->logic(ctx);
  EXPECT_EQ(app->release->version, "2.1.0");
  // The version is shown and the window brought up although saving failed, with one warning.
  EXPECT_TRUE(app->window_shown->load());
  EXPECT_EQ(log_lines(), std::vector<std::string>{std::string("WARN [Lullwick::app] the announced version was not "
                                                              "saved (") +
                                                  kUntouchedText + ")"});
}

TEST_F(AppTest, AReleaseWithoutANewerVersionIsIgnored) {
  make_app();
  inbox->push_event(AppEvent::UpdateAvailable{Release{"2.1.0", false, std::nullopt, std::nullopt}});
  app->logic(ctx);
  // A release not flagged as newer sets no banner and stores nothing.
  EXPECT_EQ(app->release, std::nullopt);
  EXPECT_EQ(prefs->snapshot().last_notified_update_version, std::nullopt);
}

TEST_F(AppTest, AStoppedEngineShowsInTheTray) {
  make_app();
  app->engine_spawner.reset();
  engine().end();
  inbox->push_event(AppEvent::EngineStopped{});
  app->logic(ctx);
  EXPECT_TRUE(app->engine_dead);
  // With no spawner, the stopped event leaves the engine dead, puts the stopped line in the tray
  // texts and turns running off.
  EXPECT_EQ(app->tray_texts->status_line, "Stopped: restart Lullwick");
  EXPECT_FALSE(app->running->load());
}

struct RecentreCase {
  ui::Rect area;
  float height;
  ui::Vec2 position;
};

TEST(RecentredPosition, CentresAboveTheBottomMarginWithinTheMonitor) {
  // The expected values fit an 880-point-wide window, centred in the area and moved up if needed
  // to keep 90 points below it, but never above the area's top or left of its left edge. For
  // 1366x768, x = (1366-880)/2 = 243 and y = min((768-640)/2, 768-640-90) = 38. For the second
  // case, x = 1920+(1280-880)/2 = 2120 and y = -200+(1024-640)/2 = -8.
  const RecentreCase cases[] = {
      {{0, 0, 1920, 1080}, 640, {520, 220}},
      {{1920, -200, 3200, 824}, 640, {2120, -8}},  // a monitor right of and above the primary
      {{0, 0, 800, 1080}, 640, {0, 220}},         // narrower than the window: its left edge
      {{0, 0, 1920, 700}, 640, {520, 0}},         // lower than the window plus margin: its top
      {{0, 0, 1366, 768}, 640, {243, 38}},        // the margin decides
  };
  for (const RecentreCase& c : cases) {
    const ui::Vec2 p = recentred_position(c.area, c.height);
    EXPECT_EQ(p.x, c.position.x) << c.area.right;
    EXPECT_EQ(p.y, c.position.y) << c.area.bottom;
  }
}

TEST_F(AppTest, OnlyTheFirstShowAfterAHiddenStartRecentresTheWindow) {
  make_app();
  app->recentre_area = ui::Rect{0, 0, 1920, 1080};
  app->hide_on_first_frame = true;
  app->show_main_window(true);
  app->show_main_window(false);
  // The first show positions the window from recentre_area before making it visible; the second
  // show, without focus, has no position call.
  EXPECT_EQ(window_calls(),
            (std::vector<std::string>{"position 520,220", "visible", "native show activated", "repaint after 0ms",
                                      "visible", "native show quietly", "repaint after 0ms"}));
  EXPECT_FALSE(app->hide_on_first_frame);
  // The first show clears both hide_on_first_frame and recentre_area.
  EXPECT_EQ(app->recentre_area, std::nullopt);
}

}  // namespace
}  // namespace lwk::test
