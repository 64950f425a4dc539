#pragma once

#include <utility>

#include "ui/ui.h"

namespace lwk::ui {

// How a scroll area's floating bar looks: thin and invisible until the pointer comes over
// the area, full width while the pointer is on the bar or drags the handle.
struct ScrollBarStyle {
  float bar_width = 10;
  float outer_margin = 0;
  float inner_margin = 4;
  float handle_min_length = 12;
  float collapsed_width = 2;
  Color handle_rest;
  Color handle_hover;
  Color handle_drag;
};

// What a scroll area keeps between frames under its id.
struct ScrollState {
  float offset = 0;
  float drag_from_pointer = 0;
  float drag_from_offset = 0;
};

// The part of the scroll arithmetic that does not draw.
struct ScrollGeometry {
  float view_height = 0;
  float max_offset = 0;
  Rect track;   // empty when everything fits
  Rect handle;  // on the track
};
ScrollGeometry scroll_geometry(Rect viewport, float content_height, float offset, const ScrollBarStyle& style);

namespace detail {
struct ScrollFrame {
  Ui content;
  Rect viewport;  // as far as the area may reach; the content is clipped to it
  ScrollState state;
};
ScrollFrame scroll_begin(Ui& ui, Id id, float max_height);
Rect scroll_end(Ui& ui, Id id, ScrollFrame& frame, const ScrollBarStyle& style);
}  // namespace detail

// A vertically scrolled region of the available width, at most `max_height` high and as
// low as its content when that is lower; the wheel over it and the bar's handle scroll
// it. Gives the rectangle it took.
template <typename F>
Rect vertical_scroll_area(Ui& ui, Id id, float max_height, const ScrollBarStyle& style, F&& add_contents) {
  detail::ScrollFrame frame = detail::scroll_begin(ui, id, max_height);
  std::forward<F>(add_contents)(frame.content);
  return detail::scroll_end(ui, id, frame, style);
}

}  // namespace lwk::ui
