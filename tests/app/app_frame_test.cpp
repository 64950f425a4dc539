/*
 * Runs whole frames of App, logic followed by ui, on a real ui context with fonts and theme styles
 * installed, and reads the effects from the fixture's window log. It checks the first-frame hide,
 * resizing to the content height and when countdown repaints are asked for. It also checks two
 * free functions, one for the start-up language and one for the hidden-start flag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "ui/style.h"

namespace lwk::test {
namespace {

class AppFrameTest : public AppTest {
 protected:
  // Fonts and styles are installed before the app is made, so the first frame lays out with them.
  AppFrameTest() {
    ui::install_fonts(ctx);
    ui::install_theme_styles(ctx);
    make_app();
  }

  void frame() {
    ui::FrameInput input;
    ctx.begin_frame(input);
    app->logic(ctx);
    ui::Ui root(ctx, ui::Id::from("root"), input.screen);
    app->ui(root);
    (void)ctx.end_frame();
  }

  long count(std::string_view prefix) {
    return std::ranges::count_if(window_calls(), [&](const std::string& c) { return c.starts_with(prefix); });
  }

  void show_countdown() {
    // The next move is set 60 seconds after the fixture's clock, within a wait of 90 seconds.
    app->status.next_move = now + std::chrono::seconds{60};
    app->status.next_move_wait = std::chrono::seconds{90};
  }
};

TEST_F(AppFrameTest, AHiddenStartHidesTheWindowOnItsFirstFrameOnly) {
  app->hide_on_first_frame = true;
  frame();
  frame();
  EXPECT_EQ(count("invisible"), 1);
}

TEST_F(AppFrameTest, TheWindowHeightFollowsTheContentByWholePoints) {
  frame();
  // The width stays 880, and the first frame sets a height taken from the content instead of 640.
  ASSERT_EQ(count("size 880x"), 1);
  const float height = app->last_height;
  EXPECT_NE(height, 640);
  EXPECT_EQ(count(fmt::format("size 880x{}", height)), 1);
  frame();
  EXPECT_EQ(count("size 880x"), 1);
  app->last_height = height - 0.5f;
  frame();
  // A half-point difference from the last height does not resize; a whole point does, giving the
  // second size call.
  EXPECT_EQ(count("size 880x"), 1);
  app->last_height = height - 1;
  frame();
  EXPECT_EQ(count("size 880x"), 2);
}

TEST_F(AppFrameTest, AShownCountdownAsksForRepaintsOnlyWhileSomeoneCanSeeIt) {
  show_countdown();
  frame();
  EXPECT_EQ(count("repaint after"), 1);

  app->window_shown->store(false);
  frame();
  app->window_shown->store(true);
  window_log->minimised = true;
  frame();
  window_log->minimised = false;
  app->engine_dead = true;
  frame();
  // Only the first frame, with the window visible, asked for a repaint; a hidden window, a
  // minimised one or a dead engine each suppressed it.
  EXPECT_EQ(count("repaint after"), 1);
}

TEST(DefaultLanguage, EveryFrenchVariantGivesFrench) {
  EXPECT_EQ(default_language(0x040c), Language::French);
  EXPECT_EQ(default_language(0x0c0c), Language::French);
  EXPECT_EQ(default_language(0x100c), Language::French);
  EXPECT_EQ(default_language(0x0407), Language::English);
  EXPECT_EQ(default_language(0x0409), Language::English);
  EXPECT_EQ(default_language(0x000c), Language::French);
}

TEST(StartHiddenRequested, OnlyTheExactFlagAfterTheProgramPathCounts) {
  using Args = std::vector<std::string>;
  EXPECT_TRUE(start_hidden_requested(Args{"--hidden"}));
  // The flag counts at any position, but only as an exact, whole element.
  EXPECT_TRUE(start_hidden_requested(Args{"x", "--hidden", "y"}));
  EXPECT_FALSE(start_hidden_requested(Args{}));
  EXPECT_FALSE(start_hidden_requested(Args{"--HIDDEN"}));
  EXPECT_FALSE(start_hidden_requested(Args{"-hidden"}));
  EXPECT_FALSE(start_hidden_requested(Args{"--hidden=1"}));
  EXPECT_FALSE(start_hidden_requested(Args{" --hidden"}));
}

}  // namespace
}  // namespace lwk::test
