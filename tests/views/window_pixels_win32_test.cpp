// The window's colours and edges as rendered off-screen, measured against the intended
// values rather than against earlier pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/frame_harness_win32.h"
#include "window_fixture.h"

namespace lwk::ui {
namespace {

// The image of the last frame together with its accessibility nodes, so tests can find widgets by
// role and label instead of by fixed coordinates.
struct Rendered {
  RgbaImage image;
  std::vector<AccessNode> nodes;

  // Returns the first node that matches both role and label. On a miss it records a non-fatal
  // failure and returns an empty Rect, so the test goes on and reports more.
  Rect bounds(Role role, std::string_view label) const {
    for (const AccessNode& n : nodes)
      if (n.role == role && n.label == label) return n.bounds;
    ADD_FAILURE() << "no widget labelled " << label;
    return {};
  }
  // Truncates to whole pixel indices; for example, x 15.5 reads pixel column 15.
  Color at(float x, float y) const { return image.at(static_cast<int>(x), static_cast<int>(y)); }
};

// Compares r, g and b each within the tolerance; alpha is ignored.
bool similar(Color a, Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult close_to(Color actual, Color expected, int tolerance) {
  if (similar(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  // On failure, prints both colours so the mismatch can be read directly.
  return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
                                       << int(expected.g) << ", " << int(expected.b) << ")";
}

class WindowPixels : public ::testing::Test {
 protected:
  // Renders at the harness's default scale over two frames, at times 1 and 2. It returns the
  // second frame's image and the accessibility tree from the harness's last output.
  Rendered render(Theme theme, const std::function<void(ViewModelFixture&)>& shape) {
    auto harness = FrameHarness::create({WINDOW.width(), 1000});
    EXPECT_TRUE(harness);
    FrameHarness& h = **harness;
    install_fonts(h.ctx());
    install_theme_styles(h.ctx());
    apply_theme_preference(h.ctx(), theme);
    ViewModelFixture f;
    shape(f);
    const MainViewModel model = f.model();
    std::expected<RgbaImage, Error> image;
    for (double t : {1.0, 2.0}) {
      FrameInput in;
      in.time = t;
      image = h.frame(in, [&](Ui& ui) { draw_window_content(ui, model); });
    }
    EXPECT_TRUE(image);
    return {std::move(*image), h.last_output().accessibility};
  }
};

TEST_F(WindowPixels, StatusPillTextAndFillColoursPerState) {
  struct Case {
    const char* name;
    std::function<void(ViewModelFixture&)> shape;
    std::string text;
    // A pointer to a Palette member selects which colour is expected, so one case checks both
    // themes through p.*.
    Color Palette::*text_color;
    Color Palette::*fill;
  };
  const std::vector<Case> cases = {
      {"stopped", [](ViewModelFixture& f) { f.engine_stopped = true; }, "Stopped", &Palette::error_text,
       &Palette::error_fill},
      {"blocked while paused",
       [](ViewModelFixture& f) {
         // Blocked and paused at once; the expected label is "Blocked", so the blocked state is
         // the one the pill shows.
         f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 600 * kTicksPerSecond});
         f.status.blocked = BlockReason::MoveRefused;
       },
       "Blocked", &Palette::error_text, &Palette::error_fill},
      {"paused",
       [](ViewModelFixture& f) { f.status.mode = EngineMode::paused({TEST_NOW_WALL.ticks + 1920 * kTicksPerSecond}); },
       "Paused until 10:05", &Palette::info_text, &Palette::info_fill},
  };
  for (Theme theme : {Theme::Pearl, Theme::Graphite}) {
    // Picks the palette that matches the theme being rendered, to derive the expected colours.
    const Palette& p = theme == Theme::Pearl ? PEARL : GRAPHITE;
    for (const Case& c : cases) {
      const Rendered r = render(theme, c.shape);
      const Rect pill = r.bounds(Role::Label, c.text);
      // The height is checked first, because the sample points below assume a 26-high pill.
      ASSERT_EQ(pill.height(), 26) << c.name;
      const float mid = pill.center().y;
      // 15.5 in from the pill's left edge lands on the dot, which is expected in the text colour,
      // with a tolerance of 8.
      EXPECT_TRUE(close_to(r.at(pill.left + 15.5f, mid), p.*c.text_color, 8)) << c.name << " dot";
      // The face between the text and the right end: the middle of its gradient.
      const Color face = mix(lighten(p.*c.fill, p.raise_lighten), darken(p.*c.fill, p.raise_darken), 0.5f);
      EXPECT_TRUE(close_to(r.at(pill.right - 6, mid), face, 6)) << c.name << " face";
    }
  }
}

TEST_F(WindowPixels, BothColumnsEndOnTheSameLine) {
  // One layout where the settings column is taller, and one where the update and status column is.
  const std::vector<std::pair<const char*, std::function<void(ViewModelFixture&)>>> cases = {
      {"settings taller", [](ViewModelFixture& f) {
         f.status.schedule = Schedule{true, {true, true, true, true, true}, 480, 1080};
       }},
      {"update and status taller", [](ViewModelFixture& f) {
         f.release = UpdateNotice{"2.1.0", "Notes\nand more notes\nand more", std::nullopt};
         f.changelog_shown = true;
       }},
  };
  for (Theme theme : {Theme::Pearl, Theme::Graphite}) {
    for (const auto& [name, shape] : cases) {
      const Rendered r = render(theme, shape);
      // The footer starts 12 below the content, whose last cards close at that line.
      const float bottom = r.bounds(Role::Button, "Quit").top - 12;
      int differing = 0;
      // Samples x 227 and 653, which are mirrored about the window's centre at 440. It scans from
      // 10 rows above the line to 8 rows below it, and counts rows where the two differ.
      for (float y = bottom - 10; y <= bottom + 8; ++y)
        if (!similar(r.at(227, y), r.at(653, y), 4)) ++differing;
      EXPECT_EQ(differing, 0) << name;
      // Inside the cards just above the line, below them just under it.
      const Palette& p = theme == Theme::Pearl ? PEARL : GRAPHITE;
      // 6 rows above the line must show the raised card surface. 6 rows below must not, which
      // proves the cards end between them.
      EXPECT_TRUE(close_to(r.at(227, bottom - 6), darken(p.surface, p.raise_darken), 4)) << name;
      EXPECT_FALSE(similar(r.at(227, bottom + 6), darken(p.surface, p.raise_darken), 4)) << name;
    }
  }
}

}  // namespace
}  // namespace lwk::ui
