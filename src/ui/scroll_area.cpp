/*
 * Scrolls a region vertically. The caller must call `scroll_begin`, add the content to the child
 * Ui it returns, then call `scroll_end`, as `vertical_scroll_area` does. `scroll_begin` reads the
 * stored state and shifts the child up by the offset, clipped to the viewport. `scroll_end`
 * measures what was added and reserves the space. It applies the wheel and the handle drag, clamps
 * and stores the offset under the id, and draws the bar. `scroll_geometry` does the arithmetic
 * both steps share.
 */
#include "ui/scroll_area.h"

#include <cmath>

namespace lwk::ui {

// Viewport 200 high, content 500 and inner margins 4 give: view 200, max offset 300, track 192,
// handle max(12, 76.8) = 76.8, travel 115.2; an offset of 150 puts the handle 57.6 below the
// track's top.
ScrollGeometry scroll_geometry(Rect viewport, float content_height, float offset, const ScrollBarStyle& style) {
  ScrollGeometry g;
  g.view_height = std::min(content_height, viewport.height());
  g.max_offset = std::max(0.0f, content_height - g.view_height);
  // Content that fits has no track or handle, and `scroll_end` draws no bar.
  if (g.max_offset <= 0) return g;
  const float right = viewport.right - style.outer_margin;
  g.track = {right - style.bar_width, viewport.top + style.inner_margin, right,
             viewport.top + g.view_height - style.inner_margin};
  const float length = std::max(style.handle_min_length, g.track.height() * g.view_height / content_height);
  const float travel = std::max(0.0f, g.track.height() - length);
  const float top = g.track.top + travel * std::clamp(offset / g.max_offset, 0.0f, 1.0f);
  g.handle = {g.track.left, top, g.track.right, top + length};
  return g;
}

namespace detail {

ScrollFrame scroll_begin(Ui& ui, Id id, float max_height) {
  const ScrollState state = ui.ctx().data<ScrollState>(id) ? *ui.ctx().data<ScrollState>(id) : ScrollState{};
  const Rect avail = ui.available_rect();
  const Rect viewport{avail.left, avail.top, avail.right, avail.top + std::max(0.0f, max_height)};
  // The 10000 leaves the bottom open; the content starts `offset` above the viewport.
  Ui content(ui.ctx(), id.with("content"),
             {avail.left, avail.top - state.offset, avail.right, avail.top - state.offset + 10000}, {},
             ui.clip_rect().intersect(viewport));
  return {std::move(content), viewport, state};
}

Rect scroll_end(Ui& ui, Id id, ScrollFrame& frame, const ScrollBarStyle& style) {
  Context& ctx = ui.ctx();
  ScrollState& state = frame.state;
  const Rect used = frame.content.used_rect();
  const float content_top = frame.content.region().max_rect().top;
  const float content_height = std::max(0.0f, used.bottom - content_top);
  ScrollGeometry g = scroll_geometry(frame.viewport, content_height, state.offset, style);
  const Rect area = ui.allocate_space({frame.viewport.width(), g.view_height});

  const Response over = ui.interact(area, id, Sense::Hover);
  const float before = state.offset;
  const float wheel = ctx.unclaimed_scroll().y;
  // The wheel is taken only when it can move the offset that way; otherwise it stays unclaimed.
  const bool can_move = wheel > 0 ? state.offset > 0 : state.offset < g.max_offset;
  if (over.hovered && wheel != 0 && can_move) {
    state.offset -= wheel;
    ctx.claim_scroll();
  }

  Response bar{};
  if (g.max_offset > 0) {
    bar = ui.interact(g.track, id.with("bar"), Sense::Drag);
    const std::optional<Vec2> pointer = ctx.input().pointer;
    const bool dragging = bar.held && pointer;
    // The first frame of a drag records where pointer and offset started, marked by the "dragging"
    // entry.
    if (dragging && !ctx.data<bool>(id.with("dragging"))) {
      state.drag_from_pointer = pointer->y;
      state.drag_from_offset = state.offset;
    }
    if (dragging) {
      ctx.insert_data(id.with("dragging"), true);
      const float travel = g.track.height() - g.handle.height();
      // Pointer movement maps track travel to the offset range: with travel 115.2 and a max of
      // 300, one point moves the offset about 2.6.
      if (travel > 0) state.offset = state.drag_from_offset + (pointer->y - state.drag_from_pointer) * g.max_offset / travel;
    } else {
      ctx.remove_data(id.with("dragging"));
    }
  }
  state.offset = std::clamp(state.offset, 0.0f, g.max_offset);
  // The content of this frame was placed with the old offset: draw again with the new one.
  if (state.offset != before) ctx.request_repaint();
  ctx.insert_data(id, state);

  // While the handle is held the pointer belongs to the bar alone, and the area itself
  // no longer counts as hovered: the bar must stay drawn for the whole drag.
  const bool on_bar = bar.hovered || bar.held;
  if (g.max_offset > 0 && (over.hovered || on_bar)) {
    g = scroll_geometry(frame.viewport, content_height, state.offset, style);
    const float handle_opacity = on_bar ? 1.0f : 0.6f;
    const float track_opacity = on_bar ? 0.7f : 0.4f;
    Rect track = g.track, handle = g.handle;
    // Away from the bar only a strip of `collapsed_width` at the track's right edge is drawn.
    if (!on_bar) track.left = handle.left = track.right - style.collapsed_width;
    const Color handle_color = bar.held ? style.handle_drag : bar.hovered ? style.handle_hover : style.handle_rest;
    // Half the width, rounded down: 10 gives 5 and 2 gives 1.
    const float radius = std::floor(track.width() / 2);
    const auto r = CornerRadius::same(static_cast<std::uint8_t>(radius));
    ui.painter().extend({RectShape{track, r, scale(ui.palette().well, track_opacity)},
                         RectShape{handle, r, scale(handle_color, handle_opacity)}});
  }
  return area;
}

}  // namespace detail
}  // namespace lwk::ui
