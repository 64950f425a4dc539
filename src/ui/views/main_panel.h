#pragma once
// The scrolled content between the header and the footer: the settings card on the
// right; on the left the update card (when a newer version is known), the status card
// and the notice card (when something needs the user's attention). The last cards of
// both columns end level.

#include <chrono>
#include <optional>
#include <vector>

#include "ui/ui.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"

namespace lwk::ui {

// Two equal columns with 20 outside and 12 between, from the window's content width.
float column_width(float content_width);

// A top-down region for one column, from `x` over the column's width.
Ui column_ui(Ui& panel, float x, float width);

void main_panel(Ui& panel, const MainViewModel& model, std::vector<UiAction>& actions, Rect content_rect,
                std::optional<std::chrono::nanoseconds>& repaint_delay);

}  // namespace lwk::ui
