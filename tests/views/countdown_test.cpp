/*
 * Checks the pure helpers behind the status card's countdown. These cover the remaining-time text,
 * the tick marks and filled fraction of the progress track, and the delay before the next repaint.
 * They also cover which countdown a model yields, the guard that ignores clicks on a newly shown
 * button row, the buttons for each engine mode, and the eased glide of the fill. Most helpers are
 * called directly with chosen durations, times and widths. Only CountdownSource builds a
 * MainViewModel, through ViewModelFixture, whose steady clock and wall clock are fixed. The glide
 * tests chain calls by passing each result's next state into the following call, with times in
 * seconds.
 */
#include "ui/views/countdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/views/countdown_progress.h"
#include "ui/views/status_card.h"
#include "view_model_fixture.h"

namespace lwk::ui {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// Seconds are rounded up, so 59.2 s reads "1:00" and 1 ns reads "0:01". 3599.5 s rounds up to 3600
// s and already takes the hour form "1:00:00", while 3599 s stays "59:59".
TEST(CountdownText, RoundsUpToWholeSecondsAndShowsHoursFromOneHour) {
  const std::vector<std::pair<nanoseconds, const char*>> cases = {
      {59200ms, "1:00"}, {3599s, "59:59"}, {3599500ms, "1:00:00"}, {7200s, "2:00:00"},
      {0s, "0:00"},      {1ns, "0:01"},   {247s, "4:07"},         {36000s, "10:00:00"},
  };
  for (const auto& [left, text] : cases) EXPECT_EQ(countdown_text(left), text) << left.count();
}

TEST(ProgressMarks, TicksEveryMinuteTenOrFifteenMinutesAndTheFractionLeft) {
  struct Case {
    nanoseconds left, full;
    std::vector<float> ticks_in_minutes;
    float fraction;
  };
  // Ticks are spaced every minute for a 4 min wait, every 10 min for 30 and 60 min, and every 15
  // min for 120 min. No tick is placed at the end itself, so a 1 min wait gets none. The fraction
  // is left over full, held at 1 when more is left than the whole, and 0 when the full length is
  // zero.
  const std::vector<Case> cases = {
      {120s, 240s, {1, 2, 3}, 0.5f},
      {1800s, 1800s, {10, 20}, 1},
      {900s, 3600s, {10, 20, 30, 40, 50}, 0.25f},
      {7200s, 7200s, {15, 30, 45, 60, 75, 90, 105}, 1},
      {30s, 60s, {}, 0.5f},
      {90s, 60s, {}, 1},  // more left than the whole: full, never beyond
      {10s, 0s, {}, 0},   // no length known
  };
  for (const Case& c : cases) {
    const ProgressMarks m = progress_marks(c.left, c.full);
    ASSERT_EQ(m.ticks.size(), c.ticks_in_minutes.size()) << c.full.count();
    // Counts are in nanoseconds, hence 60e9. Ticks come back as fractions of the full length, so
    // 10 min of a 60 min wait is expected at 10/60, about 0.1667. A zero full length makes this
    // zero, but those cases expect no ticks and the inner loop never divides.
    const double full_minutes = static_cast<double>(c.full.count()) / 60e9;
    for (std::size_t i = 0; i < m.ticks.size(); ++i)
      EXPECT_NEAR(m.ticks[i], c.ticks_in_minutes[i] / full_minutes, 1e-6) << c.full.count();
    EXPECT_FLOAT_EQ(m.fraction, c.fraction) << c.full.count();
  }
}

TEST(ProgressMarks, NeverMoreThan32Ticks) {
  // A 100 h length would need many marks at the spacing seen above; the list stops at 32.
  EXPECT_EQ(progress_marks(0s, 100h).ticks.size(), 32u);
}

TEST(CountdownRepaintDelay, UntilTheSecondsChangeOrTheFillMovesAPoint) {
  struct Case {
    nanoseconds left, full;
    float width;
    nanoseconds expected;
  };
  // The expected delay is the sooner of two times: the next change of the shown seconds, and the
  // time the fill takes to move one point (full length divided by width). It is never under 0.1 s.
  // For example, 50 s of 60 s over 1000 points moves a point every 0.06 s, which is raised to 0.1
  // s. With width 0 or full 0 only the seconds count, and exactly 60 s left waits a whole second.
  const std::vector<Case> cases = {
      {59200ms, 240s, 0, 200ms},       // no track: the seconds alone
      {60s, 240s, 0, 1s},              // on a whole second: the next one
      {59900ms, 240s, 400, 600ms},     // 240 s over 400 points: 0.6 s a point
      {59200ms, 240s, 400, 200ms},     // the seconds change sooner
      {50s, 60s, 1000, 100ms},         // never sooner than 0.1 s
      {50s, 0s, 400, 1s},              // no length: the seconds alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(countdown_repaint_delay(c.left, c.full, c.width), c.expected) << c.left.count() << " " << c.width;
}

TEST(CountdownSource, RunningCountsToTheNextMovePausedToTheWallClockEnd) {
  ViewModelFixture f;
  // The fixture's steady clock is now, so a next move at now + 59.2 s gives left 59.2 s, while
  // full comes from next_move_wait.
  f.status.next_move = f.now + 59200ms;
  f.status.next_move_wait = 240s;
  auto s = countdown_source(f.model(), NO_NOTICE);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title, Text::next_move_in);
  EXPECT_EQ(s->left, 59200ms);
  EXPECT_EQ(s->full, 240s);
  EXPECT_FALSE(s->paused);

  // A next move in the past, or none at all, clamps left at 0 rather than going negative. Without
  // next_move_wait, full is 0 too.
  f.status.next_move = f.now - 1s;  // already past
  EXPECT_EQ(countdown_source(f.model(), NO_NOTICE)->left, 0s);
  f.status.next_move.reset();
  f.status.next_move_wait.reset();
  EXPECT_EQ(countdown_source(f.model(), NO_NOTICE)->left, 0s);
  EXPECT_EQ(countdown_source(f.model(), NO_NOTICE)->full, 0s);

  // While paused, the end is a wall-clock tick count compared with the fixture's now_wall. Five
  // extra ticks come out as 500 ns, so one tick is 100 ns here. The keep-awake notice still leaves
  // a countdown in place.
  f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 1800 * kTicksPerSecond + 5});
  f.status.pause_length = 1800s;
  s = countdown_source(f.model(), NOTICE_AWAKE_REFUSED);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title, Text::paused_resume_in);
  EXPECT_EQ(s->left, 1800s + 500ns);
  EXPECT_TRUE(s->paused);

  f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks - 10});  // the wall clock moved past the end
  EXPECT_EQ(countdown_source(f.model(), NO_NOTICE)->left, 0s);

  // The engine-stopped notice removes the countdown even in running mode, and the off and
  // outside-hours modes have none either.
  EXPECT_FALSE(countdown_source(f.model(), NOTICE_ENGINE_STOPPED));
  f.status.mode = EngineMode::off();
  EXPECT_FALSE(countdown_source(f.model(), NO_NOTICE));
  f.status.mode = EngineMode::outside_hours();
  EXPECT_FALSE(countdown_source(f.model(), NO_NOTICE));
}

// The memory keeps the time a row of labels first appeared, and remembering the same labels again
// does not reset it. So the paused row seen at 11.0 refuses clicks at 11.0 and 11.3 and takes them
// from 11.4 on. A first row (nullptr memory) and an unchanged row accept at once.
TEST(ButtonRowGuard, ANewRowTakesClicksOnly04SecondsAfterItAppeared) {
  const std::vector<std::string> running = {"Move now", "Pause 30 min", "1 h", "2 h"};
  const std::vector<std::string> paused = {"Resume", "Move now"};
  ButtonRowMemory m = remember_button_row(nullptr, running, 10.0);
  EXPECT_TRUE(button_row_accepts_clicks(m, 10.0)) << "a row seen for the first time";
  m = remember_button_row(&m, running, 10.5);
  EXPECT_TRUE(button_row_accepts_clicks(m, 10.5));

  m = remember_button_row(&m, paused, 11.0);
  for (double dt : {0.0, 0.3}) {
    m = remember_button_row(&m, paused, 11.0 + dt);
    EXPECT_FALSE(button_row_accepts_clicks(m, 11.0 + dt)) << dt;
  }
  m = remember_button_row(&m, paused, 11.4);
  EXPECT_TRUE(button_row_accepts_clicks(m, 11.4));
}

// Off shows the same row as paused, with Resume first, and outside hours only Move now. The third
// running button pauses for 3600 s, and the first off button sends an engine Resume command.
TEST(StatusButtons, RowPerMode) {
  const auto labels = [](EngineMode::Kind k) {
    std::vector<Text> out;
    for (const StatusButton& b : status_buttons(k)) out.push_back(b.label);
    return out;
  };
  EXPECT_EQ(labels(EngineMode::Kind::Running),
            (std::vector{Text::move_now, Text::pause_30_min, Text::pause_1_h, Text::pause_2_h}));
  EXPECT_EQ(labels(EngineMode::Kind::Paused), (std::vector{Text::resume, Text::move_now}));
  EXPECT_EQ(labels(EngineMode::Kind::Off), (std::vector{Text::resume, Text::move_now}));
  EXPECT_EQ(labels(EngineMode::Kind::OutsideHours), (std::vector{Text::move_now}));
  const auto running = status_buttons(EngineMode::Kind::Running);
  EXPECT_EQ(running[0].style, ButtonStyle::Primary);
  EXPECT_EQ(running[2].action, UiAction(UiAction::Engine{EngineCommand::PauseFor{3600s}}));
  EXPECT_EQ(status_buttons(EngineMode::Kind::Off)[0].action, UiAction(UiAction::Engine{EngineCommand::Resume{}}));
}

// A 400-point track at 100 %: a rise of one pixel is 1/400.
constexpr float W = 400;

TEST(GlideProgress, ARestartGlidesToFullWithinAFewTenthsFastAtFirst) {
  // The arguments are the previous state (nullptr for none), the target fraction, the time in
  // seconds, the pixels per point and the track width in points. A rise begun at 0.1 still shows
  // 0.02 on that frame, then eases out over 0.4 s: t 0.2, 0.3 and 0.4 stay below 1, and t 0.5
  // reaches it.
  GlideStep g = glide_progress(nullptr, 0.02f, 0, 1, W);
  EXPECT_FLOAT_EQ(g.shown, 0.02f);
  g = glide_progress(&g.next, 1, 0.1, 1, W);  // the wait restarted
  EXPECT_FLOAT_EQ(g.shown, 0.02f) << "the first frame still shows the old fill";
  std::vector<float> shown;
  // Steps of 0.1 from 0.2 stop after 0.5 and give four samples; the bound of 0.55 keeps a floating
  // sum just under 0.5 from dropping the last one.
  for (double t = 0.2; t < 0.55; t += 0.1) {
    g = glide_progress(&g.next, 1, t, 1, W);
    shown.push_back(g.shown);
  }
  EXPECT_GT(shown[0] - 0.02f, shown[1] - shown[0]) << "ease-out: the first step is the largest";
  EXPECT_LT(shown[2], 1.0f);
  EXPECT_FLOAT_EQ(shown.back(), 1.0f) << "full 0.4 s after the glide began";
}

// A fall is shown at once. A rise of 0.9/400 of a 400-point track is 0.9 point, which is below one
// physical pixel at scale 1, so it snaps. At scale 1.5 the same rise is 1.35 pixels, so it glides
// and its first frame keeps 0.45.
TEST(GlideProgress, AFallSnapsAtOnceAndASubPixelRiseToo) {
  GlideStep g = glide_progress(nullptr, 0.5f, 0, 1, W);
  g = glide_progress(&g.next, 0.45f, 0.1, 1, W);
  EXPECT_FLOAT_EQ(g.shown, 0.45f);
  g = glide_progress(&g.next, 0.45f + 0.9f / W, 0.2, 1, W);
  EXPECT_FLOAT_EQ(g.shown, 0.45f + 0.9f / W) << "less than a physical pixel";
  // At 150 % the same rise is more than a pixel and glides.
  g = glide_progress(&g.next, 0.45f, 0.3, 1.5f, W);
  g = glide_progress(&g.next, 0.45f + 0.9f / W, 0.4, 1.5f, W);
  EXPECT_FLOAT_EQ(g.shown, 0.45f);
}

// A new target during a glide keeps glide_start at 1.0 and glide_from at 0.1 and changes only
// glide_to, so the glide still ends at 1.4. At 1.2, u is 0.5 and the cubic ease-out gives 0.1 +
// 0.9 × 0.875 = 0.8875.
TEST(GlideProgress, ARetargetKeepsStartAndOriginSoTheGlideStillEndsOnTime) {
  GlideStep g = glide_progress(nullptr, 0.1f, 0, 1, W);
  g = glide_progress(&g.next, 0.9f, 1.0, 1, W);
  g = glide_progress(&g.next, 1.0f, 1.2, 1, W);
  EXPECT_EQ(g.next.glide_start, 1.0);
  EXPECT_FLOAT_EQ(g.next.glide_from, 0.1f);
  EXPECT_FLOAT_EQ(g.next.glide_to, 1.0f);
  const double u = 0.2 / 0.4;
  EXPECT_NEAR(g.shown, 0.1f + 0.9f * static_cast<float>(1 - std::pow(1 - u, 3)), 1e-6);
  g = glide_progress(&g.next, 1.0f, 1.4, 1, W);
  EXPECT_FLOAT_EQ(g.shown, 1.0f);
}

// After 1.6 s without a call, the previous state is not used and 1.0 shows at once. A gap of 1.4 s
// (from 1.7 to 3.1) still counts, so the rise from 0.2 glides and its first frame shows 0.2. The
// cut-off lies between these two gaps.
TEST(GlideProgress, ATrackNotDrawnFor15SecondsShowsTheFractionAtOnce) {
  GlideStep g = glide_progress(nullptr, 0.1f, 0, 1, W);
  g = glide_progress(&g.next, 1.0f, 1.6, 1, W);
  EXPECT_FLOAT_EQ(g.shown, 1.0f);
  g = glide_progress(&g.next, 0.2f, 1.7, 1, W);
  g = glide_progress(&g.next, 1.0f, 3.1, 1, W);  // 1.4 s later: still remembered, so it glides
  EXPECT_FLOAT_EQ(g.shown, 0.2f);
}

}  // namespace
}  // namespace lwk::ui
