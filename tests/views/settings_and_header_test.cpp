/*
 * Checks texts and layout helpers of the settings card and the header bar. These are the
 * random-wait caption for each interval, the wording of start-up errors, and half-hour steps of
 * the active-hours start and end. They also include the status pill's text and colours, and the
 * gap between the tagline and the by label. Most cases call the helper directly in both languages;
 * the pill cases build a MainViewModel from ViewModelFixture and use the PEARL palette.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/views/header_bar.h"
#include "ui/views/settings_card.h"
#include "view_model_fixture.h"

namespace lwk::ui {
namespace {

// The lower bound is 55 % of the interval. 1 min gives 33 s, 61 min gives 61 × 33 s = 2013 s,
// which is 33:33, and 120 min gives 66 min, written in the hour form 1:06:00.
TEST(RandomWaitText, FromFiftyFivePercentUpToTheInterval) {
  const std::vector<std::tuple<std::uint8_t, const char*, const char*>> cases = {
      {1, "Random wait, 0:33 to 1:00", "Au hasard, de 0:33 \u00E0 1:00"},
      {2, "Random wait, 1:06 to 2:00", "Au hasard, de 1:06 \u00E0 2:00"},
      {3, "Random wait, 1:39 to 3:00", "Au hasard, de 1:39 \u00E0 3:00"},
      {4, "Random wait, 2:12 to 4:00", "Au hasard, de 2:12 \u00E0 4:00"},
      {61, "Random wait, 33:33 to 1:01:00", "Au hasard, de 33:33 \u00E0 1:01:00"},
      {120, "Random wait, 1:06:00 to 2:00:00", "Au hasard, de 1:06:00 \u00E0 2:00:00"},
  };
  for (const auto& [m, en, fr] : cases) {
    EXPECT_EQ(random_wait_text(Language::English, m), en);
    EXPECT_EQ(random_wait_text(Language::French, m), fr);
  }
  // There are eight labels: English for 1 to 4 minutes, then French for 1 to 4. So index 2 is
  // English 3 min and index 7 is French 4 min.
  const std::vector<std::string> labels = interval_choice_labels();
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels[2], "Random wait, 1:39 to 3:00");
  EXPECT_EQ(labels[7], "Au hasard, de 2:12 \u00E0 4:00");
}

// Only the exact error "volatile-place" gets its own sentence. Any other text, even one that
// begins with it, is quoted after a general prefix, and the French prefix puts a no-break space
// before the colon.
TEST(AutostartErrorText, TheTemporaryFolderTagHasItsOwnSentence) {
  struct Case {
    const char* error;
    const char* english;
    const char* french;
  };
  const std::vector<Case> cases = {
      {"volatile-place",
       "This copy runs from a temporary folder. Move Lullwick to its final folder and start it again from there.",
       "Cette copie tourne depuis un dossier temporaire. D\u00E9placez Lullwick dans son dossier d\u00E9finitif et "
       "relancez-le de l\u00E0."},
      {"Access is denied. (os error 5)", "Could not change the start-up entry: Access is denied. (os error 5)",
       "Impossible de modifier le d\u00E9marrage automatique\u00A0: Access is denied. (os error 5)"},
      {"volatile-place-x", "Could not change the start-up entry: volatile-place-x",
       "Impossible de modifier le d\u00E9marrage automatique\u00A0: volatile-place-x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(autostart_error_text(Language::English, c.error), c.english);
    EXPECT_EQ(autostart_error_text(Language::French, c.error), c.french);
  }
}

// Stored minutes are first taken modulo 1440, then stepped by 30 and wrapped. 1500 becomes 60, so
// later gives 90. 2000 becomes 560, and earlier gives 530, which is not a half-hour mark. 0
// earlier wraps to 1410, and 1410 later wraps to 0. Days and enabled pass through unchanged.
TEST(TimeSteps, HalfHoursWrappingAroundMidnightFromTheStoredValueModulo1440) {
  struct Case {
    std::uint16_t start, end;
    bool start_stepper;
    int step;
    std::uint16_t new_start, new_end;
  };
  const std::vector<Case> cases = {
      {0, 1080, true, -1, 1410, 1080},    // start earlier at 00:00 gives 23:30
      {480, 1410, false, 1, 480, 0},      // end later at 23:30 gives 00:00
      {1500, 1080, true, 1, 90, 1080},    // stored 1500 is 01:00; later gives 01:30
      {480, 2000, false, -1, 480, 530},   // 2000 is 09:20
      {480, 1080, true, 1, 510, 1080},
  };
  for (const Case& c : cases) {
    const Schedule current{true, {true, false, true, false, false, false, true}, c.start, c.end};
    const Schedule s = c.start_stepper ? step_start(current, c.step) : step_end(current, c.step);
    EXPECT_EQ(s.start, c.new_start) << c.start << "/" << c.end;
    EXPECT_EQ(s.end, c.new_end) << c.start << "/" << c.end;
    EXPECT_EQ(s.days, current.days);
    EXPECT_TRUE(s.enabled);
  }
}

// A stopped engine comes first, then any block reason, both in error colours. Otherwise the mode
// decides: paused in info colours with its end shown through format_time, running in success
// colours, and off and outside hours muted on the control fill.
TEST(StatusPill, StoppedThenBlockedThenTheMode) {
  // Four hours, 31 minutes and 40 seconds after the fixture's wall time, which utc_hhmm prints as
  // 14:05.
  constexpr WallTicks AT_1405{TEST_NOW_WALL.ticks + (4 * 3600 + 31 * 60 + 40) * kTicksPerSecond};
  const Palette& p = PEARL;
  struct Case {
    const char* name;
    bool stopped;
    std::optional<BlockReason> blocked;
    EngineMode mode;
    Language language;
    const char* text;
    Color text_color, fill;
  };
  const std::vector<Case> cases = {
      {"stopped while running", true, {}, EngineMode::running(), Language::English, "Stopped", p.error_text, p.error_fill},
      {"blocked while paused", false, BlockReason::MoveRefused, EngineMode::paused(AT_1405), Language::English,
       "Blocked", p.error_text, p.error_fill},
      {"paused", false, {}, EngineMode::paused(AT_1405), Language::English, "Paused until 14:05", p.info_text,
       p.info_fill},
      {"paused in French", false, {}, EngineMode::paused(AT_1405), Language::French, "En pause jusqu'\u00E0 14:05",
       p.info_text, p.info_fill},
      {"running", false, {}, EngineMode::running(), Language::English, "Running", p.success_text, p.success_fill},
      {"off", false, {}, EngineMode::off(), Language::French, "D\u00E9sactiv\u00E9", p.text_muted, p.control},
      {"outside hours", false, {}, EngineMode::outside_hours(), Language::English, "Outside hours", p.text_muted,
       p.control},
  };
  for (const Case& c : cases) {
    ViewModelFixture f;
    f.engine_stopped = c.stopped;
    f.status.blocked = c.blocked;
    f.status.mode = c.mode;
    f.language = c.language;
    const PillState s = status_pill_state(f.model(), p);
    EXPECT_EQ(s.text, c.text) << c.name;
    EXPECT_EQ(s.text_color, c.text_color) << c.name;
    EXPECT_EQ(s.fill, c.fill) << c.name;
  }
}

// The gap is 16 whenever at least 16 points are spare. Otherwise it is the spare rounded to the
// nearest 1/32, never below 0. For example, 7.3 × 32 = 233.6 rounds to 234, giving 7.3125, and
// 0.01 × 32 = 0.32 rounds to 0.
TEST(MakerGap, SixteenWithRoomClosingUpToNothingInThirtySecondSteps) {
  const std::vector<std::pair<float, float>> cases = {{40, 16}, {16, 16}, {7.3f, 7.3125f}, {0.01f, 0}, {-12, 0}};
  for (const auto& [spare, gap] : cases) EXPECT_FLOAT_EQ(maker_gap(spare), gap) << spare;
}

}  // namespace
}  // namespace lwk::ui
