/*
 * Places items one after another in a region. A cursor starts at the top-left, or at the top-right
 * for right-to-left, and moves past each allocated rectangle. The cross alignment places each item
 * on the other axis. The gap comes only before the second and later items.
 */
#include "ui/layout.h"

namespace lwk::ui {

Region::Region(Rect max_rect, Layout layout, Vec2 item_spacing)
    : max_rect_(max_rect), layout_(layout), spacing_(item_spacing) {
  cursor_ = layout.direction == Direction::RightToLeft ? Vec2{max_rect.right, max_rect.top}
                                                       : max_rect.min();
}

float Region::cross_x(float w) const {
  switch (layout_.cross) {
    case Align::Min: return max_rect_.left;
    // Centred: with left 0, width 100 and an item 40 wide, x is 30.
    case Align::Center: return max_rect_.left + (max_rect_.width() - w) / 2;
    case Align::Max: return max_rect_.right - w;
  }
  return max_rect_.left;
}

float Region::cross_y(float h) const {
  switch (layout_.cross) {
    case Align::Min: return max_rect_.top;
    case Align::Center: return max_rect_.top + (max_rect_.height() - h) / 2;
    case Align::Max: return max_rect_.bottom - h;
  }
  return max_rect_.top;
}

// For right-to-left the item ends at the cursor less the gap, and the cursor moves to its left
// edge, so the next item goes further left.
Rect Region::allocate(Vec2 size) {
  Rect r;
  switch (layout_.direction) {
    case Direction::TopDown:
      r = Rect::from_min_size({cross_x(size.x), cursor_.y + gap_y()}, size);
      cursor_.y = r.bottom;
      break;
    case Direction::LeftToRight:
      r = Rect::from_min_size({cursor_.x + gap_x(), cross_y(size.y)}, size);
      cursor_.x = r.right;
      break;
    case Direction::RightToLeft:
      r = Rect::from_min_size({cursor_.x - gap_x() - size.x, cross_y(size.y)}, size);
      cursor_.x = r.left;
      break;
  }
  used_ = used_.union_with(r);
  any_ = true;
  return r;
}

// Only the cursor moves. Space added before the first item does not bring in the item gap.
void Region::add_space(float amount) {
  switch (layout_.direction) {
    case Direction::TopDown: cursor_.y += amount; break;
    case Direction::LeftToRight: cursor_.x += amount; break;
    case Direction::RightToLeft: cursor_.x -= amount; break;
  }
}

Rect Region::available_rect() const {
  switch (layout_.direction) {
    case Direction::TopDown:
      return {max_rect_.left, cursor_.y + gap_y(), max_rect_.right, max_rect_.bottom};
    case Direction::LeftToRight:
      return {cursor_.x + gap_x(), max_rect_.top, max_rect_.right, max_rect_.bottom};
    case Direction::RightToLeft:
      return {max_rect_.left, max_rect_.top, cursor_.x - gap_x(), max_rect_.bottom};
  }
  return max_rect_;
}

Rect Region::used_rect() const {
  if (!any_) return Rect::from_min_size(cursor_, {0, 0});
  return used_;
}

}  // namespace lwk::ui
