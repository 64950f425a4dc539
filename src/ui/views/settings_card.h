#pragma once
// The right-hand card: "Active", "Move every", "Active hours" with its day chips and
// times, "Start with the system" and the start-up entry's error line. It shows the
// settings as the engine last reported them and turns every change into an action; it
// never writes a setting itself. The main panel closes the card it returns.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schedule.h"
#include "ui/card.h"
#include "ui/text_table.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"

namespace lwk::ui {

// Shown and edited while no schedule is stored: Monday to Friday, 08:00 to 18:00, off.
inline constexpr Schedule DEFAULT_ACTIVE_HOURS{false, {true, true, true, true, true, false, false}, 480, 1080};

// "Random wait, 1:39 to 3:00" for 3 minutes: from 55 % of the interval to all of it.
std::string random_wait_text(Language language, std::uint8_t minutes);
// Every caption "Move every" can show, English then French, 1 to 4 minutes.
std::vector<std::string> interval_choice_labels();
std::string autostart_error_text(Language language, std::string_view error);

// The schedule after a step of the start (or end) time by `step` half-hours, wrapping
// around midnight.
Schedule step_start(const Schedule& current, int step);
Schedule step_end(const Schedule& current, int step);

void days_row(Ui& ui, const TextTable& texts, const Schedule& current, std::optional<Schedule>& pending);
// Labels: "From", "to", then the start stepper's and the end stepper's minus and plus.
void times_row(Ui& ui, const std::array<std::string_view, 6>& labels, const Schedule& current,
               std::optional<Schedule>& pending);

CardFrame settings_card(Ui& region, const MainViewModel& model, std::vector<UiAction>& actions);

}  // namespace lwk::ui
