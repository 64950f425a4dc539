#include "ui/card.h"

namespace lwk::ui {

CardFrame card_begin(Ui& ui, float margin, Color fill) {
  const ShapeSlot slot = ui.painter().reserve_slot();
  Rect inner = ui.available_rect().shrink(margin);
  inner.bottom = std::max(inner.top, inner.bottom);
  // Named by its place in the tree, not in the paint list, which grows with hover effects.
  return CardFrame{slot, Ui(ui.ctx(), ui.next_auto_id().with("card"), inner, {}, ui.clip_rect()), margin, fill, {}};
}

Response card_end(CardFrame& frame, Ui& ui, float bottom_y) {
  Rect content = frame.content.used_rect();
  content.right = std::max(content.right, frame.content.region().max_rect().right);
  if (bottom_y - 19 > content.bottom) content.bottom = bottom_y - 19;
  const Rect outer = content.expand(frame.margin);
  const Response r = ui.interact(ui.allocate_space(outer.size()), frame.content.id(), Sense::Hover);

  // The shadow may spread past the clip rectangle, except where the card already does
  // (scrolled partly out of view), so that it never spills over a neighbouring area. A
  // card that starts right on the clip's edge (the top cards of an unscrolled area) does
  // not reach past it: cut there, its shadow would end in a hard line. The tolerance
  // absorbs the rounding of the layout's sums, far below a pixel.
  constexpr float ON_EDGE = 1e-3f;
  Rect clip = ui.clip_rect();
  const Rect& R = r.rect;
  if (R.left >= clip.left - ON_EDGE) clip.left -= 24;
  if (R.top >= clip.top - ON_EDGE) clip.top -= 24;
  if (R.right <= clip.right + ON_EDGE) clip.right += 24;
  if (R.bottom <= clip.bottom + ON_EDGE) clip.bottom += 24;
  const Painter painter = ui.painter().with_clip_rect(clip);

  const Palette& p = ui.palette();
  const auto radius = CornerRadius::same(20);
  std::vector<Shape> shapes = card_shapes(p, R, radius, ShadowStyle::Card, 0, std::nullopt, 1);
  shapes.push_back(rect_shape(painter, R, radius, lighten(frame.fill, p.raise_lighten), darken(frame.fill, p.raise_darken)));
  shapes.push_back(rim_shape(painter, p, R, radius, 1));
  painter.fill_slot(frame.background, shapes);
  if (!frame.label.empty()) ui.ctx().report({r.id, Role::Group, frame.label, {}, {}, {}, R});
  return r;
}

}  // namespace lwk::ui
