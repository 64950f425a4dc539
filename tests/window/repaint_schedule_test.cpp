/*
 * Checks RepaintSchedule with a table of timed requests and then a short frame sequence.
 * request(now, delay) reports whether it moved the pending deadline earlier, and deadline() keeps
 * the earliest one. wait_time() and due() answer how long the loop may sleep, and frame_started()
 * clears only a deadline that has already been reached.
 */
#include "window/repaint_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace lwk::window {
namespace {

using namespace std::chrono_literals;
using Clock = RepaintSchedule::Clock;

// at is the offset from t0 at which the request is made, delay is how long after that the repaint
// is asked for, and moved_earlier is what request must return.
struct Request {
  std::chrono::milliseconds at;
  std::chrono::milliseconds delay;
  bool moved_earlier;
};

struct ScheduleCase {
  const char* name;
  std::vector<Request> requests;
  // Empty means the schedule must end the case with no deadline at all.
  std::optional<std::chrono::milliseconds> deadline;
};

TEST(RepaintSchedule, TheEarliestPendingRequestWins) {
  const ScheduleCase cases[] = {
      {"nothing asked", {}, std::nullopt},
      {"one delayed request", {{0ms, 1000ms, true}}, 1000ms},
      {"a later request does not push the deadline out", {{0ms, 1000ms, true}, {100ms, 5000ms, false}}, 1000ms},
      {"an earlier one brings it forward", {{0ms, 1000ms, true}, {100ms, 200ms, true}}, 300ms},
      {"at once beats any delay", {{0ms, 1000ms, true}, {10ms, 0ms, true}}, 10ms},
      {"the same deadline again is no news", {{0ms, 500ms, true}, {250ms, 250ms, false}}, 500ms},
      {"a negative delay means at once", {{40ms, -30ms, true}}, 40ms},
  };
  // Every time is an offset from this one instant, so the results do not depend on how long the
  // test takes to run.
  const Clock::time_point t0 = Clock::now();
  for (const ScheduleCase& c : cases) {
    RepaintSchedule s;
    for (const Request& r : c.requests) EXPECT_EQ(s.request(t0 + r.at, r.delay), r.moved_earlier) << c.name;
    if (c.deadline) EXPECT_EQ(s.deadline(), t0 + *c.deadline) << c.name;
    else EXPECT_FALSE(s.deadline()) << c.name;
  }
}

TEST(RepaintSchedule, AFrameTakesOnlyWhatIsDue) {
  const Clock::time_point t0 = Clock::now();
  RepaintSchedule s;
  EXPECT_FALSE(s.wait_time(t0)) << "nothing pending: wait for messages only";
  s.request(t0, 1000ms);
  // The deadline is at 1000 ms and it is asked at 400 ms, so 1000 − 400 = 600 ms is left to wait.
  EXPECT_EQ(s.wait_time(t0 + 400ms), 600ms);
  EXPECT_FALSE(s.due(t0 + 999ms));

  s.frame_started(t0 + 400ms);  // input ran a frame before the deadline
  EXPECT_EQ(s.deadline(), t0 + 1000ms) << "a frame for input must not swallow a later request";

  EXPECT_TRUE(s.due(t0 + 1000ms));
  EXPECT_EQ(s.wait_time(t0 + 1200ms), 0ms) << "overdue: no wait";
  s.frame_started(t0 + 1000ms);
  EXPECT_FALSE(s.deadline());
}

}  // namespace
}  // namespace lwk::window
