/*
 * Tests the wake listener. start_instance_listener opens a named event and calls on_wake on its
 * own thread for each signal, WakeEvent::signal sets that event, and stop ends both the thread and
 * the event. Signals that arrive during a running callback must collapse into one more call. stop
 * waits about half a second for a stuck callback, then logs a warning and leaves it behind. An
 * exception must become a panic line. wake_running_copy retries until the event exists or gives
 * up. Each test clears the recording logger first, so the lines it checks are its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "instance/instance_listener.h"
#include "instance/wake_event.h"
#include "instance/wake_event_name.h"
#include "support/panic_log.h"
#include "support/recording_logger.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;

// Counts the wake-ups and lets a test wait for them.
struct WakeCounter {
  // Guards count. The callback and the waits all take this mutex.
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;

  std::function<void()> callback() {
    return [this] {
      {
        std::lock_guard lock(mutex);
        ++count;
      }
      // Notifies after the lock is released, so a woken waiter does not block on it at once.
      changed.notify_all();
    };
  }

  bool wait_for_count(int n, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    // The predicate form covers a count already reached and spurious wake-ups, and returns false
    // after the limit.
    return changed.wait_for(lock, limit, [&] { return count >= n; });
  }

  int current() {
    std::lock_guard lock(mutex);
    return count;
  }
};

std::string unique_event_name() {
  // The clock plus a counter keeps every name distinct within a run and across runs, so no two
  // tests share an event.
  static std::atomic<int> next{0};
  return fmt::format("Local\\lwk-test-listener-{}-{}", std::chrono::steady_clock::now().time_since_epoch().count(),
                     next++);
}

class InstanceListenerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::RecordingLogger::instance().clear(); }
};

TEST_F(InstanceListenerTest, EachSignalOfTheNamedEventCallsOnWake) {
  WakeCounter wakes;
  const std::string name = unique_event_name();
  std::optional<InstanceListener> listener = start_instance_listener(name, wakes.callback());
  ASSERT_TRUE(listener.has_value());

  ASSERT_TRUE(WakeEvent::signal(name).has_value());
  // Waiting for the first call before the second signal keeps the two signals from collapsing into
  // one.
  ASSERT_TRUE(wakes.wait_for_count(1, 5s));
  ASSERT_TRUE(WakeEvent::signal(name).has_value());
  ASSERT_TRUE(wakes.wait_for_count(2, 5s));

  listener->stop();
  EXPECT_EQ(wakes.current(), 2);
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

TEST_F(InstanceListenerTest, SignalsDuringAWakeCollapseIntoOneMore) {
  std::mutex gate;
  // The test holds the gate, so the first callback counts itself and then blocks.
  std::unique_lock hold(gate);
  std::atomic<int> calls{0};
  const std::string name = unique_event_name();
  std::optional<InstanceListener> listener = start_instance_listener(name, [&] {
    ++calls;
    std::lock_guard pass(gate);
  });
  ASSERT_TRUE(listener.has_value());

  ASSERT_TRUE(WakeEvent::signal(name).has_value());
  // Polls for up to 2 s until the first call has started.
  for (int i = 0; i < 200 && calls.load() == 0; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(calls.load(), 1);
  // Five signals while the callback is still blocked.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(WakeEvent::signal(name).has_value());
  hold.unlock();
  for (int i = 0; i < 200 && calls.load() < 2; ++i) std::this_thread::sleep_for(10ms);
  // An extra 100 ms gives a wrongful third call time to show up.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(calls.load(), 2);
  listener->stop();
}

TEST_F(InstanceListenerTest, StopEndsTheThreadOnceAndNoLaterSignalIsHeard) {
  WakeCounter wakes;
  const std::string name = unique_event_name();
  std::optional<InstanceListener> listener = start_instance_listener(name, wakes.callback());
  ASSERT_TRUE(listener.has_value());

  const auto start = std::chrono::steady_clock::now();
  listener->stop();
  // The second stop does nothing more. Both finish well under 500 ms because no callback is
  // running.
  listener->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  // The event is gone with the listener: nobody can signal it any more.
  EXPECT_FALSE(WakeEvent::signal(name).has_value());
  EXPECT_EQ(wakes.current(), 0);
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

TEST_F(InstanceListenerTest, AListenerStuckInOnWakeIsLeftBehindAfterHalfASecond) {
  // The lambda holds shared copies of the flags, so they outlive the test while the left-behind
  // thread still reads them.
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto entered = std::make_shared<std::atomic<bool>>(false);
  const std::string name = unique_event_name();
  std::optional<InstanceListener> listener = start_instance_listener(name, [=] {
    entered->store(true);
    while (!release->load()) std::this_thread::sleep_for(5ms);
    finished->store(true);
  });
  ASSERT_TRUE(listener.has_value());
  ASSERT_TRUE(WakeEvent::signal(name).has_value());
  for (int i = 0; i < 500 && !entered->load(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(entered->load());

  const auto start = std::chrono::steady_clock::now();
  listener->stop();
  const auto waited = std::chrono::steady_clock::now() - start;
  // stop gives up only after its full 500 ms.
  EXPECT_GE(waited, 500ms);
  EXPECT_LT(waited, 2s);
  EXPECT_EQ(test::RecordingLogger::instance().lines(),
            std::vector<std::string>{"WARN [Lullwick::instance] instance thread still running after 500ms, left behind"});

  // Releases the abandoned callback and waits for it, so the thread ends before the test does.
  release->store(true);
  for (int i = 0; i < 500 && !finished->load(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(finished->load());
  std::this_thread::sleep_for(50ms);
}

TEST_F(InstanceListenerTest, AnExceptionInOnWakeEndsTheListenerWithAPanicLine) {
  auto& panics = testing::PanicLog::instance();
  panics.clear();
  const std::string name = unique_event_name();
  std::optional<InstanceListener> listener =
      start_instance_listener(name, [] { throw std::runtime_error("the inbox is gone"); });
  ASSERT_TRUE(listener.has_value());
  ASSERT_TRUE(WakeEvent::signal(name).has_value());

  // Thrown exceptions carry no location, so the line reads "<unknown>".
  const std::string expected = " PANIC thread 'lwk-instance' at <unknown>: std::runtime_error: the inbox is gone\n";
  std::string text;
  // Polls for up to 5 s, since the panic is written on the listener's thread.
  for (int i = 0; i < 500 && text.find(expected) == std::string::npos; ++i) {
    std::this_thread::sleep_for(10ms);
    text = panics.text();
  }
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  const auto start = std::chrono::steady_clock::now();
  listener->stop();
  // The thread has already ended, so stop returns at once.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

TEST_F(InstanceListenerTest, WakingTheRunningCopyRetriesUntilItsEventExists) {
  // The same folder is given to both sides. Nothing is created in it here.
  const std::filesystem::path folder = std::filesystem::path("lwk-retry") / std::to_string(
      std::chrono::steady_clock::now().time_since_epoch().count());
  WakeCounter wakes;
  std::optional<InstanceListener> listener;
  // The listener starts 700 ms late, so the waker's first attempts must fail and be retried.
  std::thread late_start([&] {
    std::this_thread::sleep_for(700ms);
    listener = start_instance_listener(folder, wakes.callback());
  });
  const auto start = std::chrono::steady_clock::now();
  const auto woken = wake_running_copy(folder);
  const auto waited = std::chrono::steady_clock::now() - start;
  late_start.join();

  ASSERT_TRUE(listener.has_value());
  EXPECT_TRUE(woken.has_value()) << woken.error().text;
  // At least 600 ms proves the wake waited for the late listener instead of failing early.
  EXPECT_GE(waited, 600ms);
  EXPECT_TRUE(wakes.wait_for_count(1, 5s));
}

TEST_F(InstanceListenerTest, WakingGivesUpAfterTenAttemptsWithTheLastError) {
  const auto start = std::chrono::steady_clock::now();
  // No listener ever exists for this folder, so every attempt fails.
  const auto woken = wake_running_copy("lwk-nobody-listens-here");
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(woken.has_value());
  // The error kept is that of the last attempt.
  EXPECT_TRUE(woken.error().text.ends_with("(os error 2)")) << woken.error().text;
  // All ten attempts together take at least 2.7 s.
  EXPECT_GE(waited, 2700ms);
  EXPECT_LT(waited, 6s);
}

}  // namespace
}  // namespace lwk
