#pragma once
// The line at the top of the window: the dot and the name, the tagline, the maker's
// credit with the button to its website, and the status pill at the right end.

#include <string>
#include <vector>

#include "ui/ui.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"

namespace lwk::ui {

struct PillState {
  std::string text;
  Color text_color;
  Color fill;
};

// What the pill says, and in which colours: stopped, blocked, then the mode.
PillState status_pill_state(const MainViewModel& model, const Palette& palette);

// The gap between the tagline and "by": 16 when the row has room, closing up to 0, in
// steps of 1/32 point.
float maker_gap(float spare);

void header_bar(Ui& ui, const MainViewModel& model, std::vector<UiAction>& actions);

}  // namespace lwk::ui
