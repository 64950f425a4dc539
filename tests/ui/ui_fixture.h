#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "ui/style.h"
#include "ui/ui.h"

namespace lwk::ui {

// A context with the program's fonts and styles, driven one frame at a time.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    install_fonts(ctx);
    install_theme_styles(ctx);
    apply_theme_preference(ctx, Theme::Pearl);
  }

  FrameOutput frame(FrameInput input, const std::function<void(Ui&)>& build) {
    ctx.begin_frame(input);
    Ui ui(ctx, Id::from("test"), input.screen);
    build(ui);
    return ctx.end_frame();
  }

  static FrameInput at(double time, std::optional<Vec2> pointer = std::nullopt, bool down = false) {
    FrameInput in;
    in.time = time;
    in.pointer = pointer;
    in.primary_down = down;
    return in;
  }

  Context ctx;
};

}  // namespace lwk::ui
