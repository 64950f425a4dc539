#include "ui/text_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/card.h"
#include "ui_fixture.h"

namespace lwk::ui {
namespace {

using TextWidgetTest = UiFixture;

TEST_F(TextWidgetTest, StableLabelReservesTheTallestAlternative) {
  const FontId font{13.5f, FontFamily::Proportional};
  const std::vector<std::string> alternatives = {
      "A much longer text that needs several rows at this narrow width, whatever the language."};
  Rect stable, plain;
  frame(at(0), [&](Ui& ui) {
    Ui column(ui.ctx(), ui.id().with("c"), {0, 0, 160, 600});
    stable = stable_label(column, "Short", alternatives, font, {}).rect;
    plain = wrapped_label(column, "Short", font, {}).rect;
  });
  const float tall = ctx.fonts().layout(alternatives[0], font, {}, 160)->size.y;
  EXPECT_EQ(stable.height(), tall);
  EXPECT_EQ(stable.width(), plain.width());
  EXPECT_LT(plain.height(), tall);
}

TEST_F(TextWidgetTest, DigitInkLiesWithinTheRowAndBelowItsTop) {
  const auto [top, bottom] = digit_ink_extent(ctx, {40, FontFamily::Display});
  const float row = ctx.fonts().row_height({40, FontFamily::Display});
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, row);
  EXPECT_GT(bottom - top, 20);  // a 40-point digit
}

TEST_F(TextWidgetTest, CardKeepsItsNaturalHeightWhenTheLevelLiesAboveItsContent) {
  struct Case {
    float bottom_y;
    float height;
  };
  for (const Case& c : {Case{10, 24 + 30}, Case{200, 200 - 19 + 12}}) {
    Rect card_rect;
    frame(at(0), [&](Ui& ui) {
      CardFrame card = card_begin(ui, 12, ui.palette().surface);
      card.content.allocate_space({100, 30});
      card_rect = card_end(card, ui, c.bottom_y).rect;
    });
    EXPECT_EQ(card_rect.top, 0);
    EXPECT_EQ(card_rect.height(), c.height) << c.bottom_y;
  }
}

}  // namespace
}  // namespace lwk::ui
