/*
 * Supplies one fixed window rectangle and a list of named scenarios for the view tests. Each
 * scenario is a function that edits a fresh ViewModelFixture before the test builds its model from
 * it. Times are set relative to the fixture's now and to TEST_NOW_WALL, so the countdowns and the
 * ages of the last move stay consistent with each other. The lambdas capture ago and weekdays by
 * copy, so each call to scenarios() returns values that share nothing.
 */
#pragma once
// The window's content drawn from a chosen view model, one frame at a time, with the
// program's fonts and styles; the scenarios of the tests and of the picture matrix.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/style.h"
#include "ui/views/window_content.h"
#include "view_model_fixture.h"

namespace lwk::ui {

using namespace std::chrono_literals;

// The logical layout size. The render harnesses take only its width and choose their own height.
inline constexpr Rect WINDOW{0, 0, 880, 640};

// name ends up in PNG file names and in failure messages. shape sets only the fields a state
// needs, and the rest keep the fixture's defaults.
struct Scenario {
  std::string name;
  std::function<void(ViewModelFixture&)> shape;
};

inline std::vector<Scenario> scenarios() {
  // Wall ticks s seconds before TEST_NOW_WALL; for example, ago(70) is 70 * kTicksPerSecond ticks
  // earlier.
  const auto ago = [](int s) { return WallTicks{TEST_NOW_WALL.ticks - s * kTicksPerSecond}; };
  const Schedule weekdays{true, {true, true, true, true, true, false, false}, 480, 1080};
  return {
      {"running",
       [=](ViewModelFixture& f) {
         // 99.5 s are left of a 170 s wait, so 70.5 s have passed, which fits the move made
         // ago(70). The extra half second keeps the countdown off a whole second.
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         f.status.last_move = LastMove{MoveOutcome::moved(), ago(70)};
       }},
      {"paused",
       [=](ViewModelFixture& f) {
         // The pause ends 1500 s after the test wall time out of an 1800 s pause, so 300 s have
         // passed, which matches the last move at ago(300).
         f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 1500 * kTicksPerSecond});
         f.status.pause_length = 1800s;
         f.status.last_move = LastMove{MoveOutcome::user_active(), ago(300)};
       }},
      {"off", [](ViewModelFixture& f) { f.status.mode = EngineMode::off(); }},
      {"outside-hours",
       [=](ViewModelFixture& f) {
         f.status.mode = EngineMode::outside_hours();
         f.status.schedule = weekdays;
         // Gives the view a concrete next boundary to show, unlike "outside-hours-no-day", which
         // leaves it at the fixture's default.
         f.status.next_boundary = LocalDateTime{{std::chrono::year{2026}, std::chrono::December, std::chrono::day{18}},
                                                8 * 3600, 0};
       }},
      {"outside-hours-no-day",
       [=](ViewModelFixture& f) {
         f.status.mode = EngineMode::outside_hours();
         // The empty braces value-initialise every day flag to false, so the schedule is enabled
         // but no day is set.
         f.status.schedule = Schedule{true, {}, 480, 1080};
       }},
      {"blocked",
       [=](ViewModelFixture& f) {
         // 20 s are left of a 180 s wait, so 160 s have passed, which matches the refused move at
         // ago(160).
         f.status.next_move = f.now + 20s;
         f.status.next_move_wait = 180s;
         f.status.blocked = BlockReason::MoveRefused;
         f.status.last_move = LastMove{MoveOutcome::blocked(BlockReason::MoveRefused), ago(160)};
       }},
      {"stopped", [](ViewModelFixture& f) { f.engine_stopped = true; }},
      {"awake-refused",
       [=](ViewModelFixture& f) {
         // The keep-awake request is refused; the 2-minute interval gives a 120 s wait with 61 s
         // left.
         f.status.keep_awake_granted = false;
         f.status.next_move = f.now + 61s;
         f.status.next_move_wait = 120s;
         f.status.interval_minutes = 2;
       }},
      {"update",
       [=](ViewModelFixture& f) {
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         // The full notice: version, notes and link. The two scenarios after it drop the optional
         // parts, and one of them stretches the version text.
         f.release = UpdateNotice{"2.1.0", "Faster start.\nThe tray menu shows the pause end.",
                                  "https://quorvane.example/lullwick/2.1.0"};
       }},
      {"update-plain",
       [=](ViewModelFixture& f) {
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         f.release = UpdateNotice{"2.1.0", std::nullopt, std::nullopt};
       }},
      {"update-long-version",
       [=](ViewModelFixture& f) {
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         f.release = UpdateNotice{"2.1.0-preview.20261217+build.4711.abcdef", std::nullopt,
                                  "https://quorvane.example/lullwick/2.1.0"};
       }},
      {"changelog-open",
       [=](ViewModelFixture& f) {
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         std::string text;
         // Twelve lines of notes, so the open changelog takes up real height.
         for (int i = 1; i <= 12; ++i) text += fmt::format("Change number {} of this release.\n", i);
         f.release = UpdateNotice{"2.1.0", text, "https://quorvane.example/lullwick/2.1.0"};
         f.changelog_shown = true;
       }},
      {"autostart-error",
       [=](ViewModelFixture& f) {
         f.status.next_move = f.now + 99500ms;
         f.status.next_move_wait = 170s;
         f.status.schedule = weekdays;
         // The error text is stored as given, for the view to show.
         f.autostart_error = "Access is denied. (os error 5)";
       }},
  };
}

}  // namespace lwk::ui
