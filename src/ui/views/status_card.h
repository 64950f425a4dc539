#pragma once
// The card the user reads first: the countdown display (title, digits or a status word,
// the progress track), the explanation line and the buttons that make sense right now.
// It appends the clicked button's action and sets the frame's repaint delay while a
// countdown runs; the main panel closes the card it returns.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ui/card.h"
#include "ui/text_table.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"
#include "ui/views/notice.h"
#include "ui/widgets.h"

namespace lwk::ui {

struct StatusButton {
  Text label;
  ButtonStyle style;
  UiAction action;
};

// The row for the engine's mode, left to right; the first button is the primary one.
std::vector<StatusButton> status_buttons(EngineMode::Kind mode);

// Which labels the row showed and since when (input-clock seconds). When the row changes
// under the pointer, the second click of a double click must not land on a new button.
struct ButtonRowMemory {
  std::vector<std::string> labels;
  double first_seen = 0;
};

// The memory after drawing `labels` at `now`: a new row starts its clock, a row seen for
// the first time counts as seen long ago.
ButtonRowMemory remember_button_row(const ButtonRowMemory* stored, std::vector<std::string> labels, double now);
bool button_row_accepts_clicks(const ButtonRowMemory& memory, double now);

CardFrame status_card(Ui& region, const MainViewModel& model, NoticeCode notice, std::vector<UiAction>& actions,
                      std::optional<std::chrono::nanoseconds>& repaint_delay, bool stretch, float target_bottom);

}  // namespace lwk::ui
