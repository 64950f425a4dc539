/*
 * Tests RestartPolicy, which allows three attempts in any sliding hour, and the app's engine
 * supervision that relies on it. Each ended engine is respawned with a warning until the window is
 * full. Then the engine is marked dead with an error, and a later command starts a new engine once
 * the oldest attempt is an hour old. Supervision does nothing while quitting, after shutdown, or
 * for an engine that has not ended. A failed spawn, or having no spawner, leaves the engine marked
 * dead.
 */
#include <gtest/gtest.h>

#include "app/restart_policy.h"
#include "app_fixture.h"

namespace lwk::test {
namespace {

using std::chrono::seconds;
using TimePoint = RestartPolicy::TimePoint;

TEST(RestartPolicy, AllowsThreeAttemptsInAnyHourAndForgetsOnesExactlyAnHourOld) {
  RestartPolicy policy;
  const TimePoint t0{std::chrono::hours{5}};
  EXPECT_TRUE(policy.try_attempt(t0));
  EXPECT_TRUE(policy.try_attempt(t0 + seconds{10}));
  EXPECT_TRUE(policy.try_attempt(t0 + seconds{20}));
  // Attempts at 0, 10 and 20 s fill the window, so one at 3599 s is refused.
  EXPECT_FALSE(policy.try_attempt(t0 + seconds{3599}));
  EXPECT_TRUE(policy.try_attempt(t0 + seconds{3600}));  // the first is exactly an hour old
  // The window now holds the attempts at 10, 20 and 3600 s, so a second one at the same instant is
  // refused.
  EXPECT_FALSE(policy.try_attempt(t0 + seconds{3600}));
  EXPECT_EQ(policy.attempts_in_window(), 3u);
  // A clock that went back counts the attempts as new, not as gone.
  EXPECT_FALSE(policy.try_attempt(t0));
}

TEST_F(AppTest, EachEngineThatEndsIsReplacedThreeTimesAnHourThenTheAppGivesUp) {
  make_app();
  for (int restart = 1; restart <= 3; ++restart) {
    engine().end();
    // Restarts come at 60, 120 and 180 s, all within one hour, so each is allowed.
    now += seconds{60};
    EXPECT_TRUE(app->supervise_engine());
    EXPECT_FALSE(app->engine_dead);
    EXPECT_EQ(spawn_calls, restart);
  }
  // A fourth end at 180 s finds three attempts in the window, so no spawn is made and the engine
  // is marked dead.
  engine().end();
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_TRUE(app->engine_dead);
  EXPECT_EQ(spawn_calls, 3);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "WARN [Lullwick::app] the engine stopped; restarted",
                             "WARN [Lullwick::app] the engine stopped; restarted",
                             "WARN [Lullwick::app] the engine stopped; restarted",
                             "ERROR [Lullwick::app] the engine stopped again: no more restarts this hour",
                         }));

  // Not final: once the first attempt is an hour old, the next command starts an engine.
  now += seconds{3600 - 120};
  // The clock now reads 3660 s, exactly an hour after the first restart at 60 s, so the policy has
  // room. The command first spawns a fourth engine and then delivers MoveNow to it.
  app->apply_action(ctx, UiAction::Engine{EngineCommand::MoveNow{}});
  EXPECT_FALSE(app->engine_dead);
  EXPECT_EQ(spawn_calls, 4);
  EXPECT_EQ(engine().received(), std::vector<EngineCommand>{EngineCommand::MoveNow{}});
}

TEST_F(AppTest, AnEngineStillFinishingIsLeftAloneWithoutARecord) {
  make_app();
  // The event arrives while the fake engine has not ended, so logic neither spawns, nor logs, nor
  // marks it dead.
  inbox->push_event(AppEvent::EngineStopped{});
  app->logic(ctx);
  EXPECT_EQ(spawn_calls, 0);
  EXPECT_FALSE(app->engine_dead);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(AppTest, NothingIsRestartedWhileQuittingOrAfterTheShutdown) {
  make_app();
  engine().end();
  // While quitting, an ended engine is not replaced, and after shutdown it is not replaced either.
  app->quitting = true;
  EXPECT_FALSE(app->supervise_engine());
  app->quitting = false;
  shared->shutdown();
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_EQ(spawn_calls, 0);
  EXPECT_FALSE(app->engine_dead);
}

TEST_F(AppTest, AFailedRestartUsesUpAnAttemptAndMarksTheEngineStopped) {
  make_app();
  engine().end();
  // A spawn that fails still spends an attempt from the window.
  spawn_fails = true;
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_TRUE(app->engine_dead);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "ERROR [Lullwick::app] the engine stopped and could not be restarted (thread refused)"});
  // Each further call tries again and spends another attempt. Three calls with no time passing use
  // up the window.
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_EQ(spawn_calls, 3);
  EXPECT_EQ(app->restarts.attempts_in_window(), 3u);
}

TEST_F(AppTest, WithoutASpawnerTheEngineCountsAsStoppedSilently) {
  make_app();
  // Without a spawner, supervise cannot restart the engine, so it only marks the engine dead and
  // logs nothing.
  app->engine_spawner.reset();
  engine().end();
  EXPECT_FALSE(app->supervise_engine());
  EXPECT_TRUE(app->engine_dead);
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
}  // namespace lwk::test
