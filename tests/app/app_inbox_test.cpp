/*
 * Exercises AppInbox, which calls its waker on each publish_status and push_event, while plain
 * push only queues. Statuses are kept as a single latest value, with at most one StatusChanged
 * queued until take_events drains the queue, and other events keep their order around it. The
 * waker gets the event and, for statuses only, a pointer to the status just published.
 */
#include "app/app_inbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lwk {
namespace {

struct WakerCall {
  AppEvent event;
  std::optional<EngineStatus> status;
};

class AppInboxTest : public ::testing::Test {
 protected:
  std::shared_ptr<AppInbox> inbox = std::make_shared<AppInbox>([this](const AppEvent& e, const EngineStatus* s) {
    // The waker runs with the inbox unlocked: it may look into the inbox itself.
    queued_at_wake.push_back(inbox->latest_status().has_value());
    // The pointed-to status is copied so it can be compared after the call.
    calls.push_back({e, s ? std::optional<EngineStatus>{*s} : std::nullopt});
  });
  std::vector<WakerCall> calls;
  std::vector<bool> queued_at_wake;
};

EngineStatus status_with_interval(uint8_t minutes) {
  EngineStatus s;
  s.interval_minutes = minutes;
  return s;
}

TEST_F(AppInboxTest, StatusesCoalesceIntoOneQueuedEventButEveryOneWakes) {
  for (uint8_t m = 1; m <= 3; ++m) inbox->publish_status(status_with_interval(m));
  EXPECT_EQ(inbox->take_events(), (std::vector<AppEvent>{AppEvent::StatusChanged{}}));
  EXPECT_EQ(inbox->latest_status(), status_with_interval(3));
  // Each wake found the status already stored, and each call carried its own status, 1 to 3,
  // although only one event was queued.
  EXPECT_EQ(queued_at_wake, std::vector<bool>(3, true));
  ASSERT_EQ(calls.size(), 3u);
  for (uint8_t m = 1; m <= 3; ++m) {
    EXPECT_EQ(calls[m - 1].event, AppEvent{AppEvent::StatusChanged{}});
    EXPECT_EQ(calls[m - 1].status, status_with_interval(m));
  }
  // Taken, it no longer blocks the next one.
  inbox->publish_status(status_with_interval(4));
  EXPECT_EQ(inbox->take_events(), (std::vector<AppEvent>{AppEvent::StatusChanged{}}));
  EXPECT_TRUE(inbox->take_events().empty());
}

TEST_F(AppInboxTest, OtherEventsKeepTheirOrderAndWakeWithoutAStatus) {
  Release release;
  release.latest_version = "2.1.0";
  release.update_available = true;
  inbox->push_event(AppEvent::Show{});
  inbox->publish_status(status_with_interval(2));
  {
    AppEvent update = AppEvent::UpdateAvailable{release};
    inbox->push_event(std::move(update));
  }  // the caller's copy is gone; the queued one is whole
  inbox->push_event(AppEvent::EngineStopped{});
  inbox->publish_status(status_with_interval(3));
  inbox->push_event(AppEvent::Quit{});

  EXPECT_EQ(inbox->take_events(),
            (std::vector<AppEvent>{AppEvent::Show{}, AppEvent::StatusChanged{}, AppEvent::UpdateAvailable{release},
                                   AppEvent::EngineStopped{}, AppEvent::Quit{}}));
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_FALSE(calls[0].status);
  // The third call is the UpdateAvailable one, passed without a status.
  EXPECT_EQ(calls[2].event, AppEvent{AppEvent::UpdateAvailable{release}});
  EXPECT_FALSE(calls[2].status);
}

TEST_F(AppInboxTest, PushAloneQueuesWithoutWaking) {
  inbox->push(AppEvent::Show{});
  inbox->push(AppEvent::StatusChanged{});
  inbox->push(AppEvent::StatusChanged{});
  EXPECT_TRUE(calls.empty());
  // push does not wake, yet its second StatusChanged is still folded into the first.
  EXPECT_EQ(inbox->take_events(), (std::vector<AppEvent>{AppEvent::Show{}, AppEvent::StatusChanged{}}));
}

TEST(AppInbox, WritersOnManyThreadsLoseNothing) {
  std::mutex mutex;
  int wakes = 0;
  auto inbox = std::make_shared<AppInbox>([&](const AppEvent&, const EngineStatus*) {
    // The waker runs on the writing threads, so its counter is guarded by a mutex.
    std::lock_guard lock(mutex);
    ++wakes;
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t) {
    writers.emplace_back([inbox] {
      for (int i = 0; i < 200; ++i) inbox->push_event(AppEvent::Show{});
    });
  }
  writers.emplace_back([inbox] {
    for (uint8_t i = 0; i < 200; ++i) inbox->publish_status(status_with_interval(i));
  });
  size_t shows = 0;
  for (auto& w : writers) w.join();
  for (const AppEvent& e : inbox->take_events()) shows += e.is<AppEvent::Show>();
  EXPECT_EQ(shows, 600u);
  // 600 Show pushes and 200 status publishes each wake once, 800 in all, and the single status
  // writer leaves its last value, 199.
  EXPECT_EQ(wakes, 800);
  EXPECT_EQ(inbox->latest_status(), status_with_interval(199));
}

}  // namespace
}  // namespace lwk
