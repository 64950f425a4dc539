#pragma once

#include "ui/geometry.h"

namespace lwk::ui {

enum class Direction { LeftToRight, RightToLeft, TopDown };
enum class Align { Min, Center, Max };  // placement across the direction of the layout

struct Layout {
  Direction direction = Direction::TopDown;
  Align cross = Align::Min;
};

// The arithmetic of one region of the UI tree: where the next item goes, how much room
// is left and how much has been used. Knows nothing of widgets or painting.
class Region {
 public:
  Region(Rect max_rect, Layout layout, Vec2 item_spacing = {8, 8});

  // Places an item of exactly this size after the previous one (spacing between items).
  Rect allocate(Vec2 size);
  Rect available_rect() const;
  float available_width() const { return available_rect().width(); }
  // The union of the allocated rectangles; an empty region has used nothing at its start.
  Rect used_rect() const;
  const Rect& max_rect() const { return max_rect_; }
  const Layout& layout() const { return layout_; }
  Vec2 item_spacing() const { return spacing_; }
  void set_item_spacing(Vec2 spacing) { spacing_ = spacing; }
  void add_space(float amount);

 private:
  float gap_x() const { return any_ ? spacing_.x : 0; }
  float gap_y() const { return any_ ? spacing_.y : 0; }
  float cross_x(float w) const;
  float cross_y(float h) const;

  Rect max_rect_;
  Layout layout_;
  Vec2 spacing_;
  Vec2 cursor_;
  Rect used_ = Rect::nothing();
  bool any_ = false;
};

}  // namespace lwk::ui
