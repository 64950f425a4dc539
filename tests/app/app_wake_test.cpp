/*
 * Tests wake_ui_for_event, which chooses per event how to reach the UI through a WakerState. It
 * can call the window remote's paint-while-hidden and repaint methods, and the wake hook. A shown
 * window only repaints for a status. A hidden one wakes fully only when the status differs from
 * the cached one in a way the tray would show. Every other event wakes fully whatever the
 * visibility. Once shutting down, the hook is left out, and an inbox built with ui_waker calls the
 * waker after the event is queued.
 */
#include "app/app_wake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwk {
namespace {

// Records each remote call by name, so a test can compare both which calls were made and their
// order.
class RecordingRemote final : public WindowRemote {
 public:
  void request_repaint() override { calls.emplace_back("repaint"); }
  void paint_while_hidden() override { calls.emplace_back("paint hidden"); }
  std::vector<std::string> calls;
};

class WakerTest : public ::testing::Test {
 protected:
  // The state shares the shown flag and the remote with the fixture, so tests can flip visibility
  // between events. The hook writes into the same list, which shows where it falls among the
  // remote calls.
  WakerTest() {
    state->window_shown = shown;
    state->window = remote;
    state->wake_hook = [this] { remote->calls.emplace_back("hook"); };
    state->shutting_down = &shutting_down;
  }

  // The list is cleared first, so each result holds only the calls made for this one event.
  std::vector<std::string> react(const AppEvent& event, const EngineStatus* status) {
    remote->calls.clear();
    wake_ui_for_event(*state, event, status);
    return remote->calls;
  }

  std::shared_ptr<std::atomic<bool>> shown = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<RecordingRemote> remote = std::make_shared<RecordingRemote>();
  std::atomic<bool> shutting_down{false};
  std::shared_ptr<WakerState> state = std::make_shared<WakerState>();
};

// A full wake paints while hidden, then requests a repaint, then calls the hook.
const std::vector<std::string> kWake{"paint hidden", "repaint", "hook"};
const std::vector<std::string> kRepaint{"repaint"};
const std::vector<std::string> kNothing{};

TEST_F(WakerTest, AHiddenWindowWakesForAStatusOnlyWhenTheTrayWouldChange) {
  EngineStatus status;
  status.keep_awake_granted = true;
  // The first status after start finds nothing to compare with.
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kWake);
  // A new next_move alone does not change what the tray shows, so nothing is called.
  status.next_move = std::chrono::steady_clock::time_point{std::chrono::seconds{90}};
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kNothing);
  // A change of mode does change the tray, so the hidden window wakes. Repeating the same status
  // afterwards finds the cache equal.
  status.mode = EngineMode::paused(WallTicks{5});
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kWake);
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kNothing);
  // With no status to compare, a hidden window is not woken.
  EXPECT_EQ(react(AppEvent::StatusChanged{}, nullptr), kNothing);
}

TEST_F(WakerTest, AShownWindowRepaintsForEveryStatusAndWakesForEveryOtherEvent) {
  shown->store(true);
  EngineStatus status;
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kRepaint);
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kRepaint);
  // A shown window repaints even when there is no status.
  EXPECT_EQ(react(AppEvent::StatusChanged{}, nullptr), kRepaint);
  const AppEvent others[] = {AppEvent::Show{}, AppEvent::Quit{}, AppEvent::UpdateAvailable{Release{}},
                             AppEvent::EngineStopped{}};
  for (const AppEvent& event : others) EXPECT_EQ(react(event, nullptr), kWake);
  shown->store(false);
  for (const AppEvent& event : others) EXPECT_EQ(react(event, nullptr), kWake);
}

// A status seen while the window is shown still updates the cache. The same status after hiding
// therefore counts as no change, not as a first status.
TEST_F(WakerTest, TheCacheFollowsStatusesWhileTheWindowIsShown) {
  shown->store(true);
  EngineStatus status;
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kRepaint);
  shown->store(false);
  EXPECT_EQ(react(AppEvent::StatusChanged{}, &status), kNothing);
}

TEST_F(WakerTest, AfterTheShutdownTheHookIsNoLongerCalled) {
  shutting_down.store(true);
  // After shutdown begins, the remote calls are still made and only the hook is skipped.
  EXPECT_EQ(react(AppEvent::Show{}, nullptr), (std::vector<std::string>{"paint hidden", "repaint"}));
}

TEST_F(WakerTest, TheInboxCallsItAfterQueueingTheEvent) {
  auto inbox = std::make_shared<AppInbox>(ui_waker(state));
  // The hook takes the inbox's events. Finding exactly one proves that push_event queued the event
  // before waking the UI.
  state->wake_hook = [&] { remote->calls.push_back(inbox->take_events().size() == 1 ? "hook, event queued" : "hook"); };
  inbox->push_event(AppEvent::Quit{});
  EXPECT_EQ(remote->calls, (std::vector<std::string>{"paint hidden", "repaint", "hook, event queued"}));
}

}  // namespace
}  // namespace lwk
