/*
 * Checks when WindowHandle wakes the message loop, using counting callbacks in place of the loop's
 * wake and redraw. A repaint wakes a shown window only when it moves the deadline earlier. A
 * hidden window ignores repaints unless a paint_next_frame command is still untaken, while
 * commands and accessibility clicks always wake it. take_pending drains everything queued exactly
 * once, and each sender's commands arrive in order. Disconnecting, releasing the handle behind a
 * weak_ptr, or setting a WakerCell twice all leave the callbacks untouched.
 */
#include "window/window_handle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "window/window_waker.h"

namespace lwk::window {
namespace {

using namespace std::chrono_literals;

// A handle connected to counters in place of the message loop.
struct Connected {
  // Held by shared_ptr so that wake_window can be tried through a weak_ptr to it.
  std::shared_ptr<WindowHandle> handle = std::make_shared<WindowHandle>();
  std::atomic<int> wakes{0};
  std::atomic<int> redraws{0};

  explicit Connected(bool visible) {
    // The first member is left null, the second counts wakes and the third counts redraws.
    handle->connect({nullptr, [this] { ++wakes; }, [this] { ++redraws; }});
    WindowFacts facts;
    facts.visible = visible;
    // Only visibility is set, and every other fact keeps its default.
    handle->set_facts(facts);
  }
};

TEST(WindowHandle, WakesTheLoopOnlyWhenItHasSomethingToDo) {
  Connected shown(true);
  shown.handle->request_repaint_after(1s);
  EXPECT_EQ(shown.wakes, 1) << "a shown window re-times its wait";
  shown.handle->request_repaint_after(5s);
  EXPECT_EQ(shown.wakes, 1) << "a later deadline changes nothing";
  shown.handle->request_repaint();
  // An immediate repaint is earlier than the 1 s deadline, so it wakes the loop again.
  EXPECT_EQ(shown.wakes, 2);

  Connected hidden(false);
  hidden.handle->request_repaint();
  EXPECT_EQ(hidden.wakes, 0) << "a hidden window runs no frame for a repaint alone";
  hidden.handle->send(WindowCommand::visible(true));
  EXPECT_EQ(hidden.wakes, 1) << "commands always reach the loop";
  hidden.handle->redraw();
  EXPECT_EQ(hidden.redraws, 1);
  hidden.handle->post_accessibility_click(ui::Id{7});
  EXPECT_EQ(hidden.wakes, 2);

  const WindowHandle::Taken taken = hidden.handle->take_pending();
  EXPECT_EQ(taken.commands, std::vector{WindowCommand::visible(true)});
  EXPECT_TRUE(taken.redraw);
  EXPECT_EQ(taken.accessibility_click, ui::Id{7});
  const WindowHandle::Taken again = hidden.handle->take_pending();
  EXPECT_TRUE(again.commands.empty());
  EXPECT_FALSE(again.redraw);
}

TEST(WindowHandle, AWakeOfAHiddenWindowLetsRepaintsThroughUntilTaken) {
  Connected hidden(false);
  hidden.handle->send(WindowCommand::paint_next_frame());
  hidden.handle->request_repaint();
  // One wake comes from the command, and the untaken paint_next_frame lets the repaint wake too,
  // even though the window is hidden.
  EXPECT_EQ(hidden.wakes, 2);
  hidden.handle->take_pending();
  hidden.handle->request_repaint_after(-1s);
  // Once taken, the hidden window ignores repaints again, even one that is already overdue.
  EXPECT_EQ(hidden.wakes, 2);
}

TEST(WindowHandle, CommandsFromManyThreadsArriveEachOnceInEachSendersOrder) {
  Connected shown(true);
  constexpr int threads = 4;
  constexpr int per_thread = 500;
  std::vector<std::thread> senders;
  for (int t = 0; t < threads; ++t)
    senders.emplace_back([&, t] {
      for (int i = 0; i < per_thread; ++i) {
        shown.handle->send(WindowCommand::outer_position({static_cast<float>(t), static_cast<float>(i)}));
        shown.handle->request_repaint_after(std::chrono::milliseconds(i));
      }
    });
  std::vector<WindowCommand> seen;
  // This thread drains while the senders are still sending, and it reads facts() so that those
  // reads also run alongside them.
  while (seen.size() < threads * per_thread) {
    auto taken = shown.handle->take_pending();
    seen.insert(seen.end(), taken.commands.begin(), taken.commands.end());
    (void)shown.handle->facts();
  }
  for (auto& s : senders) s.join();
  std::vector<int> next(threads, 0);
  for (const WindowCommand& c : seen) {
    // Each command carries its sender in x and its index in y, so for each sender y must count 0,
    // 1, 2… in the order the commands were taken.
    const int t = static_cast<int>(c.value.x);
    EXPECT_EQ(static_cast<int>(c.value.y), next[t]++);
  }
  // Each of the 4 × 500 = 2000 sends wakes once. A sender's first repaint has delay 0 and can move
  // the deadline earlier, so the count must be above 2000.
  EXPECT_GT(shown.wakes, threads * per_thread) << "every command, and at least the first repaint at once";
}

TEST(WindowHandle, ADisconnectedWindowWakesNothing) {
  Connected shown(true);
  shown.handle->disconnect();
  shown.handle->send(WindowCommand::close());
  shown.handle->redraw();
  EXPECT_EQ(shown.wakes, 0);
  EXPECT_EQ(shown.redraws, 0);
  EXPECT_EQ(shown.handle->native_window(), nullptr);
}

TEST(WakeWindow, RedrawsAWindowThatStillExistsAndNothingOnceItIsGone) {
  Connected shown(true);
  std::weak_ptr<WindowHandle> weak = shown.handle;
  wake_window(weak);
  EXPECT_EQ(shown.redraws, 1);
  shown.handle.reset();
  wake_window(weak);  // must not touch the released window
  EXPECT_EQ(shown.redraws, 1);
}

TEST(WakerCell, KeepsItsFirstCallback) {
  WakerCell cell;
  int calls = 0;
  cell.call();  // nothing set: nothing happens
  EXPECT_FALSE(cell.is_set());
  // set returns true only when it stores the callback, and the second callback is refused.
  EXPECT_TRUE(cell.set([&] { calls += 1; }));
  EXPECT_FALSE(cell.set([&] { calls += 100; }));
  cell.call();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lwk::window
