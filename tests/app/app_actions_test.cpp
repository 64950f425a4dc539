/*
 * Drives App::apply_action through the AppTest fixture and checks what each action leaves behind:
 * commands sent to a fake engine, settings in the preference store, fields of the shown status,
 * window calls, opened links and warnings in the recording logger. Engine commands take one of
 * three paths. An ended engine is respawned through engine_spawner and gets the command. An engine
 * whose command channel is closed but whose done channel is still open loses the command with a
 * warning. An engine stopped for good makes the app apply settings itself. Several tests read
 * log_lines().back(), so they depend on the warning being the last line written.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace lwk::test {
namespace {

TEST_F(AppTest, ACommandThatFindsTheEngineGoneReachesTheNewEngineOnce) {
  make_app();
  // end() drops both channel ends, so the app sees this engine as fully gone and spawns the second
  // one from the fixture's spawner.
  engine().end();
  app->apply_action(ctx, UiAction::Engine{EngineCommand::SetActive{false}});
  ASSERT_EQ(engines.size(), 2u);
  // engine() now returns the respawned engine; exactly one SetActive shows the command was neither
  // sent twice nor queued for the ended one.
  EXPECT_EQ(engine().received(), std::vector<EngineCommand>{EngineCommand::SetActive{false}});
  EXPECT_EQ(spawn_calls, 1);
}

TEST_F(AppTest, ARestartedEngineThatIsGoneAlreadyLosesTheCommandWithAWarning) {
  make_app();
  engine().end();
  // This spawner hands back an engine that has already ended, so the retried send after the
  // restart fails as well.
  app->engine_spawner = [this]() -> std::expected<EngineHandle, Error> {
    auto [handle, end] = fake_engine();
    end->end();
    engines.push_back(end);
    return std::move(handle);
  };
  app->apply_action(ctx, UiAction::Engine{EngineCommand::MoveNow{}});
  EXPECT_EQ(log_lines().back(), "WARN [Lullwick::app] the restarted engine is gone already");
}

TEST_F(AppTest, ACommandForAnEngineThatIsStillEndingIsDroppedWithAWarning) {
  make_app();
  // The channel is closed but the thread has not finished yet.
  engine().commands.reset();
  app->apply_action(ctx, UiAction::Engine{EngineCommand::PauseFor{std::chrono::minutes{30}}});
  // The 30-minute pause appears in the warning as its length in seconds, 1800s.
  EXPECT_EQ(log_lines().back(), "WARN [Lullwick::app] command lost, the engine is stopping (PauseFor(1800s))");
  EXPECT_FALSE(app->engine_dead);
  EXPECT_EQ(spawn_calls, 0);
}

class StoppedEngineTest : public AppTest {
 protected:
  // Leaves the app with no spawner and an ended engine, so supervise_engine cannot restart it and
  // marks it dead; the log is cleared afterwards so each test sees only its own lines.
  void stop_for_good(std::shared_ptr<PrefsStore> store = nullptr) {
    make_app(std::move(store));
    app->engine_spawner.reset();
    engine().end();
    ASSERT_FALSE(app->supervise_engine());
    ASSERT_TRUE(app->engine_dead);
    RecordingLogger::instance().clear();
  }
};

TEST_F(StoppedEngineTest, SettingsAreStoredByTheAppAndShownFromTheStore) {
  stop_for_good();
  app->status.platform_notice = true;
  app->apply_action(ctx, UiAction::Engine{EngineCommand::SetIntervalMinutes{9}});
  // An interval of 9 comes back as 4 in both the store and the status, so the value is limited
  // before it is saved and shown.
  EXPECT_EQ(prefs->snapshot().each_minutes_moving, 4);
  EXPECT_EQ(app->status.interval_minutes, 4);
  // The status is rebuilt from the store, yet the platform_notice set by hand survives it.
  EXPECT_TRUE(app->status.platform_notice);

  app->apply_action(ctx, UiAction::Engine{EngineCommand::SetActive{false}});
  EXPECT_FALSE(prefs->snapshot().is_active);
  EXPECT_EQ(app->status.mode, EngineMode::off());

  const Schedule schedule{};
  app->apply_action(ctx, UiAction::Engine{EngineCommand::SetSchedule{schedule}});
  EXPECT_EQ(prefs->snapshot().schedule, schedule);
  EXPECT_EQ(app->status.schedule, schedule);
}

TEST_F(StoppedEngineTest, CommandsThatNeedAnEngineChangeNothingAndWriteNoWarning) {
  stop_for_good();
  const EngineStatus before = app->status;
  const uint64_t revision = prefs->revision();
  app->apply_action(ctx, UiAction::Engine{EngineCommand::MoveNow{}});
  app->apply_action(ctx, UiAction::Engine{EngineCommand::Resume{}});
  // MoveNow and Resume have nothing to act on without an engine: the status is equal, the store's
  // revision did not move, and every log line is INFO only.
  EXPECT_EQ(app->status, before);
  EXPECT_EQ(prefs->revision(), revision);
  for (const std::string& line : log_lines()) EXPECT_TRUE(line.starts_with("INFO ")) << line;
}

TEST_F(StoppedEngineTest, ASettingThatCannotBeSavedIsStillShownAndReported) {
  stop_for_good(unsaveable_store());
  app->apply_action(ctx, UiAction::Engine{EngineCommand::SetIntervalMinutes{1}});
  // The status shows the unsaved interval, and the single warning carries the store's error text
  // in parentheses.
  EXPECT_EQ(app->status.interval_minutes, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{std::string("WARN [Lullwick::app] the settings were not saved (") +
                                                  kUntouchedText + ")"});
}

TEST_F(AppTest, OnlyAnAcceptedReleasePageReachesTheLinkOpener) {
  make_app();
  // Each announcement goes through logic, so the page is checked before OpenReleasePage is tried.
  auto announce = [&](const char* page) {
    inbox->push_event(AppEvent::UpdateAvailable{Release{"2.1.0", true, std::nullopt, page}});
    app->logic(ctx);
    app->apply_action(ctx, UiAction::OpenReleasePage{});
  };
  announce("https://evil.test/quorvane.example");
  announce("https://quorvane.example:8443/2.1");
  // A page on another host is refused even when its path carries the site's name, and so is a page
  // on a port other than 443; neither is opened or offered to the tray.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(app->release_page_url->copy(), std::nullopt);
  announce("https://Quorvane.Example:443/2.1");
  // The accepted page is opened in a normalised form, with a lowercase host and without the
  // default port.
  EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/2.1"});
  EXPECT_EQ(app->release_page_url->copy(), "https://quorvane.example/2.1");
  // A later announcement with a refused page takes the address back from the tray too.
  announce("http://quorvane.example/2.1");
  EXPECT_EQ(app->release_page_url->copy(), std::nullopt);
  // The refused plain-http page clears the tray's address and leaves the earlier page as the only
  // one opened.
  EXPECT_EQ(opened.size(), 1u);

  app->apply_action(ctx, UiAction::OpenWebsite{});
  EXPECT_EQ(opened.back(), "https://quorvane.example");
}

TEST_F(AppTest, ALanguageChangeAsksForACheckOnlyWhenAVersionIsAnnounced) {
  make_app();
  // A test channel replaces the update sender so the CheckNow requests can be counted; checks
  // drains it without blocking.
  auto [sender, receiver] = Channel<CheckNow>::create();
  shared->update_sender.replace(sender);
  auto checks = [&receiver] {
    int n = 0;
    while (receiver.try_recv()) ++n;
    return n;
  };
  app->apply_action(ctx, UiAction::SetLanguage{Language::French});
  EXPECT_EQ(checks(), 0);
  EXPECT_EQ(prefs->snapshot().language, Language::French);
  EXPECT_EQ(app->shared_language->load(), static_cast<uint8_t>(Language::French));

  app->release = UpdateNotice{"2.1.0"};
  app->apply_action(ctx, UiAction::SetLanguage{Language::French});
  // Choosing the language already in use asks for nothing, even with a version announced.
  EXPECT_EQ(checks(), 0);
  app->apply_action(ctx, UiAction::SetLanguage{Language::English});
  // Only a real change of language while a version is announced asks for one check.
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(app->language, Language::English);
}

TEST_F(AppTest, ALanguageOrThemeThatCannotBeSavedStaysInUseWithAWarning) {
  make_app(unsaveable_store());
  app->apply_action(ctx, UiAction::SetLanguage{Language::French});
  app->apply_action(ctx, UiAction::SetTheme{Look::Light});
  EXPECT_EQ(app->language, Language::French);
  EXPECT_EQ(app->shared_language->load(), static_cast<uint8_t>(Language::French));
  EXPECT_EQ(ctx.theme_preference(), ui::ThemePreference::Light);
  const std::string cause = std::string("(") + kUntouchedText + ")";
  // Both choices stay in effect although the store refuses them, and the warnings come in the
  // order of the actions.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"WARN [Lullwick::app] the language was not saved " + cause,
                                                   "WARN [Lullwick::app] the theme was not saved " + cause}));
}

TEST_F(AppTest, TheThemeChoiceIsAppliedAndStored) {
  make_app();
  app->apply_action(ctx, UiAction::SetTheme{Look::Light});
  // Light is stored as the Pearl theme and Dark as Graphite, and the context's dark mode follows
  // each choice.
  EXPECT_EQ(prefs->snapshot().theme, Theme::Pearl);
  EXPECT_FALSE(ctx.dark_mode());
  app->apply_action(ctx, UiAction::SetTheme{Look::Dark});
  EXPECT_EQ(prefs->snapshot().theme, Theme::Graphite);
  EXPECT_TRUE(ctx.dark_mode());
  EXPECT_EQ(window_calls().back(), "repaint after 0ms");
}

TEST_F(AppTest, HidingGoesToTheTrayOnlyWhenATrayIconWorks) {
  make_app();
  app->hide_to_tray();
  // With a working tray the window is made invisible and then hidden natively, and window_shown is
  // cleared.
  EXPECT_EQ(window_calls(), (std::vector<std::string>{"invisible", "native hide"}));
  EXPECT_FALSE(app->window_shown->load());

  window_calls().clear();
  app->window_shown->store(true);
  app->tray_failed->store(true);
  app->apply_action(ctx, UiAction::HideToTray{});
  // When the tray icon has failed, hiding only minimises the window and window_shown stays true.
  EXPECT_EQ(window_calls(), std::vector<std::string>{"minimise"});
  EXPECT_TRUE(app->window_shown->load());
}

TEST_F(AppTest, TheStartUpSwitchShowsTheLastErrorAndTheEntryAsFound) {
  make_app();
  autostart_error = "volatile-place";
  app->apply_action(ctx, UiAction::SetAutostart{true});
  // The error from set_autostart is kept for display, and autostart_on follows what
  // autostart_present reports afterwards, not the switch that was asked for.
  EXPECT_EQ(app->autostart_error, "volatile-place");
  EXPECT_FALSE(app->autostart_on);
  autostart_error.reset();
  app->apply_action(ctx, UiAction::SetAutostart{true});
  EXPECT_EQ(app->autostart_error, std::nullopt);
  // With the error cleared, the fixture records the entry, so the next attempt shows the switch on
  // and the error goes away.
  EXPECT_TRUE(app->autostart_on);
}

TEST_F(AppTest, QuitAndTheChangelogSwitch) {
  make_app();
  app->apply_action(ctx, UiAction::ToggleChangelog{});
  EXPECT_TRUE(app->changelog_shown);
  app->apply_action(ctx, UiAction::Quit{});
  EXPECT_TRUE(app->quitting);
  // Quitting sets quitting and closes the window; the changelog flag is left as it was.
  EXPECT_EQ(window_calls(), std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace lwk::test
