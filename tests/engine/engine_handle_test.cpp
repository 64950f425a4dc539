/*
 * Tests EngineHandle over a real engine thread and the system clock, with the harness's fake
 * backends recording platform calls into a shared FakePlatform. Each test spawns the engine and
 * waits for its first published status, which shows the thread got through start-up. It then
 * checks stop, destruction of the handle, a panic, another exception, and a thread stuck before it
 * reads any command. The recording logger is a process-wide singleton cleared per test, and most
 * tests end by checking that nothing more was logged.
 */
#include "engine/engine_handle.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "app/app_inbox.h"
#include "engine_harness.h"
#include "prefs/prefs_store.h"
#include "support/panic_log.h"
#include "support/recording_logger.h"

namespace lwk {
namespace {

using namespace std::chrono;
using test::FakePlatform;
using test::RecordingLogger;

// Real threads and real time, fake backends.
class EngineHandleTest : public ::testing::Test {
 protected:
  // The logger is shared by the whole process, so lines from earlier tests are dropped here.
  EngineHandleTest() { logger.clear(); }

  EngineEnvironment environment() {
    // The third function gives the engine a constant seed.
    return EngineEnvironment{[p = platform] { return test::fake_backends(p); }, system_engine_clock(),
                             [] { return uint64_t{5}; }};
  }

  // Polls every millisecond for up to five seconds.
  void wait_for_first_status() {
    const auto until = steady_clock::now() + seconds{5};
    while (!inbox->latest_status() && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds{1});
    ASSERT_TRUE(inbox->latest_status());
  }

  RecordingLogger& logger = RecordingLogger::instance();
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  std::shared_ptr<PrefsStore> store = std::make_shared<PrefsStore>(std::nullopt, Preferences{}, true);
  std::shared_ptr<AppInbox> inbox = std::make_shared<AppInbox>(nullptr);
};

TEST_F(EngineHandleTest, StopEndsTheEngineAndASecondStopDoesNothing) {
  auto handle = spawn_engine(store, inbox, environment());
  ASSERT_TRUE(handle);
  wait_for_first_status();
  EXPECT_TRUE(handle->still_running());

  const auto start = steady_clock::now();
  handle->stop();
  EXPECT_LT(steady_clock::now() - start, seconds{1});
  EXPECT_FALSE(handle->still_running());
  // The second call, made while the engine shut down, is the keep-awake release.
  ASSERT_EQ(platform->awake_calls.size(), 2u);  // read after the join
  EXPECT_FALSE(platform->awake_calls[1].on);
  EXPECT_FALSE(inbox->latest_status()->keep_awake_granted);

  // With nothing left to join, the second stop returns quietly, and the sender now refuses
  // commands.
  handle->stop();
  EXPECT_FALSE(handle->command_sender().send(EngineCommand::MoveNow{}));
  EXPECT_TRUE(logger.lines().empty());
}

TEST_F(EngineHandleTest, DestroyingTheHandleStopsTheEngine) {
  {
    auto handle = spawn_engine(store, inbox, environment());
    ASSERT_TRUE(handle);
    wait_for_first_status();
    EngineHandle moved = std::move(*handle);  // the moved-from handle owns nothing to stop
  }
  // The handle that owned the engine was destroyed at the closing brace, and the release call
  // shows that this stopped the engine.
  ASSERT_EQ(platform->awake_calls.size(), 2u);
  EXPECT_FALSE(platform->awake_calls[1].on);
  EXPECT_TRUE(logger.lines().empty());
}

TEST_F(EngineHandleTest, PanicIsCaughtTheAppIsToldAndStopReturnsAtOnce) {
  // FakePointer::move_by panics on this flag, so the MoveNow sent below ends the engine thread.
  platform->panic_on_move = true;
  struct Seen {
    bool still_running;
    bool command_accepted;
    std::vector<std::string> lines;
  };
  std::promise<Seen> seen;
  EngineHandle* handle_seen = nullptr;
  // The callback runs on EngineStopped, so it samples the handle and the logger at that moment.
  // handle_seen is set before the MoveNow that triggers the event.
  inbox = std::make_shared<AppInbox>([&](const AppEvent& event, const EngineStatus*) {
    if (!event.is<AppEvent::EngineStopped>()) return;
    seen.set_value(Seen{handle_seen->still_running(), handle_seen->command_sender().send(EngineCommand::Resume{}),
                        logger.lines()});
  });
  auto handle = spawn_engine(store, inbox, environment());
  ASSERT_TRUE(handle);
  handle_seen = &*handle;
  wait_for_first_status();
  ASSERT_TRUE(handle->command_sender().send(EngineCommand::MoveNow{}));

  auto told = seen.get_future();
  // The five-second bound makes a hang fail instead of block.
  ASSERT_EQ(told.wait_for(seconds{5}), std::future_status::ready);
  const Seen at_event = told.get();
  // By the time the App hears of it, the engine is finished and takes no commands.
  EXPECT_FALSE(at_event.still_running);
  EXPECT_FALSE(at_event.command_accepted);
  EXPECT_EQ(at_event.lines,
            std::vector<std::string>{"ERROR [Lullwick::engine] the engine thread panicked; the App is told"});
  // Cleared so the final check sees only what stop logs.
  logger.clear();
  EXPECT_EQ(inbox->take_events().back(), AppEvent{AppEvent::EngineStopped{}});

  const auto start = steady_clock::now();
  handle->stop();
  // This is well under stop's two-second limit for a stuck thread, so the thread had already ended
  // and stop did not wait out a timeout.
  EXPECT_LT(steady_clock::now() - start, milliseconds{500});
  EXPECT_TRUE(logger.lines().empty());
  // The keep-awake request the state still held was released by the guard itself.
  EXPECT_EQ(platform->releases_on_destruction, 1);
}

TEST_F(EngineHandleTest, AnyOtherExceptionIsWrittenWithItsTypeAndEndsTheEngineLikeAPanic) {
  // PanicLog collects the panic report text. It is process-wide, so it is cleared first.
  auto& panics = testing::PanicLog::instance();
  panics.clear();
  // The next move_by throws this, and the report must name the exception's type as well as its
  // message.
  platform->raise_on_move = std::make_exception_ptr(std::runtime_error("the pointer device is gone"));
  std::promise<void> told;
  inbox = std::make_shared<AppInbox>([&](const AppEvent& event, const EngineStatus*) {
    if (event.is<AppEvent::EngineStopped>()) told.set_value();
  });
  auto handle = spawn_engine(store, inbox, environment());
  ASSERT_TRUE(handle);
  wait_for_first_status();
  ASSERT_TRUE(handle->command_sender().send(EngineCommand::MoveNow{}));
  ASSERT_EQ(told.get_future().wait_for(seconds{5}), std::future_status::ready);

  const std::string text = panics.text();
  // The report line is searched for rather than compared, because text comes before " PANIC".
  EXPECT_NE(text.find(" PANIC thread 'lwk-engine' at <unknown>: std::runtime_error: the pointer device is gone\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(logger.lines(),
            std::vector<std::string>{"ERROR [Lullwick::engine] the engine thread panicked; the App is told"});
  logger.clear();
  handle->stop();
  EXPECT_TRUE(logger.lines().empty());
}

TEST_F(EngineHandleTest, StuckEngineIsLeftBehindAfterTwoSeconds) {
  // The backend factory blocks on this future, which holds the engine thread in start-up so it
  // cannot read the Shutdown that stop sends.
  std::promise<void> unblock;
  std::shared_future<void> unblocked = unblock.get_future().share();
  auto clock = system_engine_clock();
  // The weak pointer expires only when the last owner of the clock, including the engine thread's
  // copy, lets go, which shows the abandoned thread has finished.
  std::weak_ptr<EngineClock> engine_alive = clock;
  EngineEnvironment stuck{[p = platform, unblocked] {
                            unblocked.wait();
                            return test::fake_backends(p);
                          },
                          std::move(clock), [] { return uint64_t{5}; }};
  auto handle = spawn_engine(store, inbox, std::move(stuck));
  ASSERT_TRUE(handle);

  const auto start = steady_clock::now();
  handle->stop();
  const auto waited = steady_clock::now() - start;
  // Stop waits two seconds for the join, then logs a warning and returns without it.
  EXPECT_GE(waited, seconds{2});
  EXPECT_LT(waited, seconds{3});
  EXPECT_EQ(logger.lines(),
            std::vector<std::string>{"WARN [Lullwick::engine] engine thread still running after 2s, left behind"});
  logger.clear();
  // A second stop neither waits nor warns again.
  handle->stop();
  EXPECT_TRUE(logger.lines().empty());

  // Let the abandoned thread finish (it still finds the Shutdown waiting) before the
  // test process ends.
  unblock.set_value();
  // Polls every 5 ms for up to five seconds.
  const auto until = steady_clock::now() + seconds{5};
  while (!engine_alive.expired() && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds{5});
  EXPECT_TRUE(engine_alive.expired());
}

}  // namespace
}  // namespace lwk
