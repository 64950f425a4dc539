/*
 * Checks the line under the status card and the notice that takes its place. It covers the
 * active-days summary, the status_explanation sentence for each mode, schedule, next boundary,
 * last move, notice and language, and choose_notice's order of precedence. Each case sets the
 * engine status on a fresh ViewModelFixture and reads both languages from the same model. The
 * fixed clocks and utc_hhmm make the times inside the sentences the same on every run.
 */
#include "ui/views/status_explanation.h"

#include <gtest/gtest.h>

#include <vector>

#include "view_model_fixture.h"

namespace lwk::ui {
namespace {

using std::chrono::December;
using std::chrono::year;
using std::chrono::day;

// Builds a week mask from the listed indices, with 0 as Monday and 6 as Sunday, as the expected
// texts show; indices are not range-checked.
constexpr std::array<bool, 7> days(std::initializer_list<int> on) {
  std::array<bool, 7> d{};
  for (int i : on) d[static_cast<std::size_t>(i)] = true;
  return d;
}

// A run of three or more consecutive days collapses to "first–last" with an en dash, and shorter
// runs are listed one by one. The week does not wrap, so Sat, Sun, Mon is written as a
// Monday-first list.
TEST(ActiveDaysText, RunsOfThreeOrMoreWithoutWrappingElseAList) {
  struct Case {
    std::array<bool, 7> days;
    const char* english;
    const char* french;
  };
  const std::vector<Case> cases = {
      {days({}), "No day", "Aucun jour"},
      {days({0, 1, 2, 3, 4, 5, 6}), "Every day", "Tous les jours"},
      {days({0, 1, 2, 3, 4}), "Mon\u2013Fri", "lun.\u2013ven."},
      {days({0, 1, 2}), "Mon\u2013Wed", "lun.\u2013mer."},
      {days({5, 6}), "Sat, Sun", "sam., dim."},
      {days({0, 2, 4}), "Mon, Wed, Fri", "lun., mer., ven."},
      {days({5, 6, 0}), "Mon, Sat, Sun", "lun., sam., dim."},
      {days({3}), "Thu", "jeu."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(active_days_text(c.days, Language::English), c.english);
    EXPECT_EQ(active_days_text(c.days, Language::French), c.french);
  }
}

// 14:05 UTC on the fixture's day, as the fixture's clock shows it.
constexpr WallTicks AT_1405{TEST_NOW_WALL.ticks + (4 * 3600 + 31 * 60 + 40) * kTicksPerSecond};

// Outside hours, the sentence names the schedule's days and times and the next boundary. A
// boundary on the fixture's day reads today, on the next day tomorrow, and later its weekday.
// Start and end are taken modulo 1440, so 1500 reads 01:00 and 2880 reads 00:00. With no day
// chosen, the sentence asks for one instead of giving a resume time.
TEST(StatusExplanation, SentencesByModeNoticeAndLanguage) {
  const Schedule weekdays{true, days({0, 1, 2, 3, 4}), 480, 1080};
  const LocalDateTime monday_8{{year{2026}, December, day{21}}, 8 * 3600, 0};
  struct Case {
    const char* name;
    EngineMode mode;
    std::optional<Schedule> schedule;
    std::optional<LocalDateTime> next_boundary;
    std::optional<LastMove> last_move;
    NoticeCode notice;
    std::optional<std::string> english;
    std::optional<std::string> french;
  };
  // In running or paused mode, the line reports the last move at its wall time. A keep-awake or
  // platform notice leaves the line in place, and every block reason reads as the same refusal.
  const std::vector<Case> cases = {
      {"off", EngineMode::off(), {}, {}, {}, NO_NOTICE,
       "Turn Active on, or press Resume, to move again and keep the computer awake.",
       "Activez \u00AB\u00A0Actif\u00A0\u00BB, ou appuyez sur Reprendre, pour bouger de nouveau et garder "
       "l'ordinateur \u00E9veill\u00E9."},
      {"outside hours until Monday", EngineMode::outside_hours(), weekdays, monday_8, {}, NO_NOTICE,
       "Outside your active hours (Mon\u2013Fri, 08:00\u201318:00). Moves resume on Monday at 08:00.",
       "Hors de vos heures actives (lun.\u2013ven., 08:00\u201318:00). Reprise lundi \u00E0 08:00."},
      {"outside hours until later today", EngineMode::outside_hours(), weekdays,
       LocalDateTime{TEST_TODAY, 18 * 3600 + 30 * 60, 0}, {}, NO_NOTICE,
       "Outside your active hours (Mon\u2013Fri, 08:00\u201318:00). Moves resume today at 18:30.",
       "Hors de vos heures actives (lun.\u2013ven., 08:00\u201318:00). Reprise aujourd'hui \u00E0 18:30."},
      {"outside hours until tomorrow", EngineMode::outside_hours(), weekdays,
       LocalDateTime{{year{2026}, December, day{18}}, 8 * 3600, 0}, {}, NO_NOTICE,
       "Outside your active hours (Mon\u2013Fri, 08:00\u201318:00). Moves resume tomorrow at 08:00.",
       "Hors de vos heures actives (lun.\u2013ven., 08:00\u201318:00). Reprise demain \u00E0 08:00."},
      {"start and end taken modulo 1440", EngineMode::outside_hours(), Schedule{true, days({5, 6}), 1500, 2880},
       LocalDateTime{{year{2026}, December, day{19}}, 3600, 0}, {}, NO_NOTICE,
       "Outside your active hours (Sat, Sun, 01:00\u201300:00). Moves resume on Saturday at 01:00.",
       "Hors de vos heures actives (sam., dim., 01:00\u201300:00). Reprise samedi \u00E0 01:00."},
      {"no day set", EngineMode::outside_hours(), Schedule{true, days({}), 480, 1080}, {}, {}, NO_NOTICE,
       "Outside your active hours (No day, 08:00\u201318:00): choose at least one day.",
       "Hors de vos heures actives (Aucun jour, 08:00\u201318:00)\u00A0: choisissez au moins un jour."},
      {"no move yet", EngineMode::running(), {}, {}, {}, NO_NOTICE,
       "No move yet: the first one comes before the interval ends.",
       "Aucun mouvement encore\u00A0: le premier vient avant la fin de l'intervalle."},
      {"moved, keep-awake notice keeps the line", EngineMode::running(), {}, {}, LastMove{MoveOutcome::moved(), AT_1405},
       NOTICE_AWAKE_REFUSED, "Mouse moved at 14:05, a few pixels out and back.",
       "Souris boug\u00E9e \u00E0 14:05, de quelques pixels, aller et retour."},
      {"user active while paused", EngineMode::paused(AT_1405), {}, {},
       LastMove{MoveOutcome::user_active(), AT_1405}, NO_NOTICE,
       "No move needed at 14:05: you used the computer in the last 20 s, so it already counts as active.",
       "Aucun mouvement utile \u00E0 14:05\u00A0: l'ordinateur a servi dans les 20 derni\u00E8res secondes, il compte "
       "d\u00E9j\u00E0 comme actif."},
      {"refused", EngineMode::running(), {}, {}, LastMove{MoveOutcome::blocked(BlockReason::MoveRefused), AT_1405},
       NOTICE_PLATFORM, "The move at 14:05 was refused by the system.",
       "Le syst\u00E8me a refus\u00E9 le mouvement de 14:05."},
      {"blocked for another reason reads the same", EngineMode::running(), {}, {},
       LastMove{MoveOutcome::blocked(BlockReason::PointerUnavailable), AT_1405}, NO_NOTICE,
       "The move at 14:05 was refused by the system.", "Le syst\u00E8me a refus\u00E9 le mouvement de 14:05."},
  };
  // A fresh fixture per case keeps fields set by one case from leaking into the next.
  for (const Case& c : cases) {
    ViewModelFixture f;
    f.status.mode = c.mode;
    f.status.schedule = c.schedule;
    f.status.next_boundary = c.next_boundary;
    f.status.last_move = c.last_move;
    EXPECT_EQ(status_explanation(f.model(), c.notice, Language::English), c.english) << c.name;
    EXPECT_EQ(status_explanation(f.model(), c.notice, Language::French), c.french) << c.name;
  }
}

// These four notices carry their own message, so no line is given in either language even when
// there is a move to report.
TEST(StatusExplanation, ErrorNoticesLeaveNoLine) {
  ViewModelFixture f;
  f.status.last_move = LastMove{MoveOutcome::moved(), AT_1405};
  for (NoticeCode code : {NOTICE_ACCESSIBILITY, NOTICE_MOVE_REFUSED, NOTICE_NO_POINTER, NOTICE_ENGINE_STOPPED})
    for (Language l : {Language::English, Language::French})
      EXPECT_EQ(status_explanation(f.model(), code, l), std::nullopt) << int(code);
}

// The tested order starts with a stopped engine, which wins over a block. The block reason comes
// next, each mapped to its own notice. Then comes keep-awake refused, but only in running mode,
// then the platform notice, and otherwise NO_NOTICE. When keep-awake is refused and the platform
// notice is set together while running, keep-awake wins.
TEST(ChooseNotice, FirstMatchWins) {
  struct Case {
    const char* name;
    bool stopped;
    std::optional<BlockReason> blocked;
    EngineMode mode;
    bool awake;
    bool platform;
    NoticeCode expected;
  };
  const std::vector<Case> cases = {
      {"stopped over a block", true, BlockReason::MoveRefused, EngineMode::running(), false, true, NOTICE_ENGINE_STOPPED},
      {"refused", false, BlockReason::MoveRefused, EngineMode::running(), false, true, NOTICE_MOVE_REFUSED},
      {"permission", false, BlockReason::AccessibilityNeeded, EngineMode::off(), true, false, NOTICE_ACCESSIBILITY},
      {"no pointer", false, BlockReason::PointerUnavailable, EngineMode::off(), true, false, NOTICE_NO_POINTER},
      {"awake refused", false, {}, EngineMode::running(), false, true, NOTICE_AWAKE_REFUSED},
      {"awake refused only counts while running", false, {}, EngineMode::paused({}), false, false, NO_NOTICE},
      {"platform", false, {}, EngineMode::off(), false, true, NOTICE_PLATFORM},
      {"nothing", false, {}, EngineMode::running(), true, false, NO_NOTICE},
  };
  for (const Case& c : cases) {
    ViewModelFixture f;
    f.engine_stopped = c.stopped;
    f.status.blocked = c.blocked;
    f.status.mode = c.mode;
    // A false keep_awake_granted is what raises NOTICE_AWAKE_REFUSED; the fixture's default is
    // true.
    f.status.keep_awake_granted = c.awake;
    f.status.platform_notice = c.platform;
    EXPECT_EQ(choose_notice(f.model()), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace lwk::ui
