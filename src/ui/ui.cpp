/*
 * Builds a region spaced by the context's item spacing, and reserves fixed-size space that it
 * makes interactive under an automatic id.
 */
#include "ui/ui.h"

namespace lwk::ui {

Ui::Ui(Context& ctx, Id id, Rect max_rect, Layout layout, Rect clip)
    : ctx_(&ctx), id_(id), region_(max_rect, layout, ctx.style().item_spacing), clip_(clip) {}

Response Ui::allocate_exact_size(Vec2 size, Sense sense) {
  const Rect rect = region_.allocate(size);
  return interact(rect, next_auto_id(), sense);
}

}  // namespace lwk::ui
