/*
 * Tests Region, which places rectangles one after another in its direction with spacing between
 * them and aligns them across that direction. It also tracks the used and remaining space.
 */
#include "ui/layout.h"

#include <gtest/gtest.h>

namespace lwk::ui {
namespace {

TEST(Region, LeftToRightPlacesItemsWithSpacingAndCentresAcross) {
  Region r({10, 0, 210, 40}, {Direction::LeftToRight, Align::Center}, {8, 8});
  // A 20-high item centred in 40 starts at y = 10. The next item starts at 60 + 8 = 68. The cursor
  // ends at 98 + 8 = 106, leaving 104 of the 210.
  EXPECT_EQ(r.allocate({50, 20}), (Rect{10, 10, 60, 30}));
  EXPECT_EQ(r.allocate({30, 40}), (Rect{68, 0, 98, 40}));
  EXPECT_EQ(r.available_width(), 210 - 106);
  EXPECT_EQ(r.used_rect(), (Rect{10, 0, 98, 40}));
}

TEST(Region, RightToLeftFillsFromTheRightEdge) {
  Region r({0, 0, 200, 40}, {Direction::RightToLeft, Align::Min}, {8, 8});
  // 200 − 50 = 150 for the first item. The second ends at 150 − 8 = 142 and starts at 122. The
  // remaining space ends at 122 − 8 = 114.
  EXPECT_EQ(r.allocate({50, 20}), (Rect{150, 0, 200, 20}));
  EXPECT_EQ(r.allocate({20, 20}), (Rect{122, 0, 142, 20}));
  EXPECT_EQ(r.available_rect().right, 114);
}

TEST(Region, TopDownStacksAndCentresHorizontally) {
  Region r({0, 0, 100, 500}, {Direction::TopDown, Align::Center}, {8, 6});
  EXPECT_EQ(r.allocate({40, 10}), (Rect{30, 0, 70, 10}));
  r.add_space(4);
  // The next top is 10 + 6 spacing + 4 extra = 20. Going top-down leaves the full width available.
  EXPECT_EQ(r.allocate({100, 10}), (Rect{0, 20, 100, 30}));
  EXPECT_EQ(r.available_width(), 100);
}

TEST(Region, EmptyRegionHasUsedNothingAtItsStart) {
  Region r({5, 7, 100, 100}, {});
  // With nothing placed, the used rect is zero-sized at the region's top-left corner.
  EXPECT_EQ(r.used_rect(), (Rect{5, 7, 5, 7}));
}

}  // namespace
}  // namespace lwk::ui
