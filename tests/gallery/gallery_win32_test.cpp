// The widget gallery: every widget in both themes and both languages, at rest, under
// the pointer, pressed and with keyboard focus, written as PNG files into gallery/ of
// the folder the test runs in, for people to look at. Not part of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/card.h"
#include "ui/frame_harness_win32.h"
#include "ui/style.h"
#include "ui/text_table.h"
#include "ui/text_widgets.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

// Each sample gets one 250 by 108 frame. The sheet puts one state per column and one sample per
// row.
constexpr Vec2 CELL{250, 108};
// The sample's top-left inside its cell. The sample may use the area CELL - ORIGIN.
constexpr Vec2 ORIGIN{22, 18};

// STATES and STATE_NAMES are indexed by sheet column, so their orders must match each other and
// the four columns.
enum class State { Rest, Hover, Pressed, Focused };
constexpr State STATES[] = {State::Rest, State::Hover, State::Pressed, State::Focused};
constexpr const char* STATE_NAMES[] = {"rest", "hover", "pressed", "focused"};

struct Sample {
  std::string name;
  Vec2 hot;  // where the pointer goes, from the sample's top-left
  // Draws the widget into the Ui it is given, with text in the given language.
  std::function<void(Ui&, Language)> draw;
};

// The accessibility test below expects the interactive nodes in this order, so adding or
// reordering samples means updating its expected list too.
std::vector<Sample> samples() {
  // Looks up one text slot in the language's table.
  const auto t = [](Language l, Text slot) { return text_table(l)[slot]; };
  return {
      {"primary", {20, 22}, [=](Ui& ui, Language l) { text_button(ui, t(l, Text::move_now), ButtonStyle::Primary, 0); }},
      {"secondary", {20, 22},
       [=](Ui& ui, Language l) { text_button(ui, t(l, Text::pause_30_min), ButtonStyle::Secondary, 0); }},
      {"quiet", {20, 22}, [=](Ui& ui, Language l) { text_button(ui, t(l, Text::hide_to_tray), ButtonStyle::Quiet, 0); }},
      {"toggle off", {10, 12}, [=](Ui& ui, Language l) { toggle_switch(ui, false, t(l, Text::active)); }},
      {"toggle on", {34, 12}, [=](Ui& ui, Language l) { toggle_switch(ui, true, t(l, Text::active)); }},
      {"stepper", {114, 20},
       [=](Ui& ui, Language l) {
         // The value text is "3 " followed by the minutes unit, so its width changes with the
         // language.
         stepper_pair(ui, "3 " + std::string(t(l, Text::minutes_unit)), t(l, Text::start_earlier),
                      t(l, Text::start_later));
       }},
      {"language", {130, 20},
       [](Ui& ui, Language l) {
         // Both labels are each language's own name whatever l is. The selected id is l's numeric
         // value, so ids 0 and 1 must follow the order of the Language values.
         const std::vector<SegmentItem> items = {{0, std::string(language_own_name(Language::English))},
                                                 {1, std::string(language_own_name(Language::French))}};
         segmented_control(ui, items, static_cast<std::uint8_t>(l), 84);
       }},
      {"theme", {130, 20},
       [=](Ui& ui, Language l) {
         const std::vector<SegmentItem> items = {{0, std::string(t(l, Text::pearl))},
                                                 {1, std::string(t(l, Text::graphite))}};
         // The selection follows the palette in use, not a passed theme, so it shows which theme
         // was really applied.
         segmented_control(ui, items, ui.palette().dark ? 1 : 0, 84);
       }},
      {"texts", {0, 0},
       [=](Ui& ui, Language l) {
         text_chip(ui, t(l, Text::active_hours));
         // A fixed 200 by 60 area at the free space gives the wrapped label a width to wrap in.
         Ui column(ui.ctx(), ui.id().with("column"), Rect::from_min_size(ui.available_rect().min(), {200, 60}), {},
                   ui.clip_rect());
         wrapped_label(column, t(l, Text::explain_off), {13.5f, FontFamily::Proportional}, column.palette().text_secondary);
       }},
      {"badges", {0, 0},
       [](Ui& ui, Language) {
         ui.horizontal([](Ui& row) {
           badge(row, true, row.palette().info_text, row.palette().info_fill);
           badge(row, false, row.palette().error_text, row.palette().error_fill);
           secondary_label(row, "2.0.2");
         });
       }},
      {"card", {0, 0},
       [=](Ui& ui, Language l) {
         // The card gets its own 200 by 60 area, like the text column above.
         Ui area(ui.ctx(), ui.id().with("area"), Rect::from_min_size(ui.available_rect().min(), {200, 60}), {},
                 ui.clip_rect());
         CardFrame card = card_begin(area, 12, area.palette().surface);
         card.label = t(l, Text::settings);
         wrapped_label(card.content, t(l, Text::settings), {18, FontFamily::Display}, area.palette().text_primary);
         // The card ends 60 units below the top of the area's free space.
         card_end(card, area, area.available_rect().top + 60);
       }},
  };
}

// Draws one sample in its cell: the window background, the sample, and a caption.
void draw_cell(Ui& ui, const Sample& sample, Language language, const char* state) {
  const Painter painter = ui.painter();
  // The background is painted first so the sample and caption draw over it.
  painter.add(window_background(painter, ui.palette(), ui.ctx().screen_rect()));
  // The id comes from the sample's name, so the widget keeps the same id in each of the three
  // frames of its cell.
  Ui area(ui.ctx(), Id::from(sample.name), Rect::from_min_size(ORIGIN, CELL - ORIGIN), {}, ui.clip_rect());
  sample.draw(area, language);
  auto caption = tracked_text(ui.ctx(), sample.name + " / " + state, ui.palette().text_muted);
  // The caption sits 16 units above the cell's bottom edge, below the sample.
  painter.add(TextShape{{6, CELL.y - 16}, caption});
}

class Gallery : public ::testing::TestWithParam<std::tuple<Theme, Language>> {};

TEST_P(Gallery, RendersEveryWidgetInEveryState) {
  const auto [theme, language] = GetParam();
  // The harness renders frames exactly one cell in size.
  auto harness = FrameHarness::create(CELL);
  ASSERT_TRUE(harness) << harness.error().text;
  FrameHarness& h = **harness;
  // Fonts and theme styles are installed before the theme preference is applied.
  install_fonts(h.ctx());
  install_theme_styles(h.ctx());
  apply_theme_preference(h.ctx(), theme);

  const std::vector<Sample> all = samples();
  const int cw = static_cast<int>(CELL.x), ch = static_cast<int>(CELL.y);
  // With 11 samples the sheet is 1000 by 1188, and the resize makes it 1000 * 1188 * 4 bytes, four
  // per pixel.
  RgbaImage sheet{cw * 4, ch * static_cast<int>(all.size()), {}};
  sheet.pixels.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);

  // Time only rises across all cells, 10 units per cell, so each cell's frames come after the
  // previous cell's.
  double t = 0;
  for (std::size_t row = 0; row < all.size(); ++row) {
    for (int col = 0; col < 4; ++col) {
      const State state = STATES[col];
      const auto draw = [&](Ui& ui) { draw_cell(ui, all[row], language, STATE_NAMES[col]); };
      FrameInput in;
      // Only hover and pressed move the pointer, to the sample's hot point; for "primary" that is
      // (42, 40).
      if (state == State::Hover || state == State::Pressed) in.pointer = ORIGIN + all[row].hot;
      // The first frame brings the pointer in before anything is pressed.
      in.time = t += 10;
      ASSERT_TRUE(h.frame(in, draw));
      in.time = t + 0.5;
      // The second frame, half a unit later, presses the button or sends one Tab.
      in.primary_down = state == State::Pressed;
      in.tab = state == State::Focused;
      ASSERT_TRUE(h.frame(in, draw));
      in.time = t + 1;
      // Tab is cleared for the third frame so focus moves only once, while a held button stays
      // down. This frame's image is the one kept.
      in.tab = false;
      auto image = h.frame(in, draw);
      ASSERT_TRUE(image) << image.error().text;
      // Each image row of cw * 4 bytes goes to its sheet row: for sample row 1, y 0 and column 2
      // the offset is (108 * 1000 + 500) * 4.
      for (int y = 0; y < ch; ++y)
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(y) * cw * 4, cw * 4,
                    sheet.pixels.begin() + ((static_cast<std::ptrdiff_t>(row) * ch + y) * sheet.width + col * cw) * 4);
    }
  }

  // Relative to the working directory, as the file comment says.
  std::filesystem::create_directories("gallery");
  const std::string path = std::string("gallery/gallery-") + (theme == Theme::Pearl ? "pearl" : "graphite") + "-" +
                           (language == Language::French ? "fr" : "en") + ".png";
  auto written = write_png(path, sheet);
  ASSERT_TRUE(written) << written.error().text;
}

// Names each instance, for example "GraphiteFrench".
std::string variant_name(Theme theme, Language language) {
  return std::string(theme == Theme::Pearl ? "Pearl" : "Graphite") + (language == Language::French ? "French" : "English");
}

// Two themes times two languages give four sheets.
INSTANTIATE_TEST_SUITE_P(ThemesAndLanguages, Gallery,
                         ::testing::Combine(::testing::Values(Theme::Pearl, Theme::Graphite),
                                            ::testing::Values(Language::English, Language::French)),
                         [](const auto& info) { return variant_name(std::get<0>(info.param), std::get<1>(info.param)); });

// One frame with every sample at rest, as screen readers would be told about it.
class GalleryAccessibility : public ::testing::TestWithParam<Language> {};

TEST_P(GalleryAccessibility, EveryInteractiveWidgetReportsItsLabelAndState) {
  const Language language = GetParam();
  const std::vector<Sample> all = samples();
  // One frame tall enough to hold every sample stacked in a column.
  auto harness = FrameHarness::create({CELL.x, CELL.y * static_cast<float>(all.size())});
  ASSERT_TRUE(harness) << harness.error().text;
  FrameHarness& h = **harness;
  install_fonts(h.ctx());
  install_theme_styles(h.ctx());
  apply_theme_preference(h.ctx(), Theme::Pearl);
  ASSERT_TRUE(h.frame({}, [&](Ui& ui) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Cell i starts CELL.y * i lower than the first, so samples do not overlap.
      Ui cell(ui.ctx(), Id::from(all[i].name), Rect::from_min_size({ORIGIN.x, ORIGIN.y + CELL.y * i}, CELL - ORIGIN));
      all[i].draw(cell, language);
    }
  }));

  const TextTable& t = text_table(language);
  struct Expected {
    Role role;
    std::string label;
    std::optional<bool> checked;
    std::optional<bool> selected;
  };
  // Entries follow samples(). The texts and badges samples have no entry, so any non-label node
  // they reported would break the count.
  const std::vector<Expected> expected = {
      {Role::Button, std::string(t[Text::move_now]), {}, {}},
      {Role::Button, std::string(t[Text::pause_30_min]), {}, {}},
      {Role::Button, std::string(t[Text::hide_to_tray]), {}, {}},
      {Role::Switch, std::string(t[Text::active]), false, {}},
      {Role::Switch, std::string(t[Text::active]), true, {}},
      {Role::Button, std::string(t[Text::start_earlier]), {}, {}},
      {Role::Button, std::string(t[Text::start_later]), {}, {}},
      {Role::SelectableCell, "English", {}, language == Language::English},
      {Role::SelectableCell, "Français", {}, language == Language::French},
      {Role::SelectableCell, std::string(t[Text::pearl]), {}, true},
      {Role::SelectableCell, std::string(t[Text::graphite]), {}, false},
      {Role::Group, std::string(t[Text::settings]), {}, {}},  // the card, named after its heading
  };
  std::vector<AccessNode> interactive;
  // Label nodes are left out; only the other nodes are compared in order.
  for (const AccessNode& n : h.last_output().accessibility)
    if (n.role != Role::Label) interactive.push_back(n);
  ASSERT_EQ(interactive.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(interactive[i].role, expected[i].role) << i;
    EXPECT_EQ(interactive[i].label, expected[i].label) << i;
    EXPECT_EQ(interactive[i].checked, expected[i].checked) << i;
    EXPECT_EQ(interactive[i].selected, expected[i].selected) << i;
    // Each node must report a non-empty area.
    EXPECT_TRUE(interactive[i].bounds.is_positive()) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryAccessibility, ::testing::Values(Language::English, Language::French),
                         [](const auto& info) { return variant_name(Theme::Pearl, info.param); });

}  // namespace
}  // namespace lwk::ui
