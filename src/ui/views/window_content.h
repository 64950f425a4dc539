#pragma once
// The whole content of the main window for one frame: the background, the header, the
// scrolled main panel and the footer, laid out one under the other. The shell calls it
// once per frame inside its own frame (hiding, clocks, building the view model around
// it; applying the actions, sizing the window and scheduling the repaint after it).

#include <chrono>
#include <optional>
#include <vector>

#include "ui/ui.h"
#include "ui/ui_action.h"
#include "ui/view_model.h"

namespace lwk::ui {

struct WindowContent {
  // In the order the views appended them: header, settings card, update card, status
  // card, notice card, footer. Nothing has been applied yet.
  std::vector<UiAction> actions;
  // Set by the status card while a countdown is shown.
  std::optional<std::chrono::nanoseconds> repaint_after;
  // ceil(footer bottom − root top + 20): the inner height the window should have.
  float wanted_height = 0;
};

// Draws into the window's root region (its rectangle is the client area, in points). The
// scrolled content is limited by `model.available_height` (absent: no limit).
WindowContent draw_window_content(Ui& root, const MainViewModel& model);

}  // namespace lwk::ui
