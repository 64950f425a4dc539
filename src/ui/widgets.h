#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/painters.h"
#include "ui/ui.h"

namespace lwk::ui {

struct HoverPress {
  float hover = 0;  // animated over 0.12 s
  float press = 0;  // 1 while held and 0.14 s after, then fading over 0.12 s
  bool hovered = false;
};

enum class ButtonStyle : std::uint8_t { Primary = 0, Secondary = 1, Quiet = 2 };

struct SegmentItem {
  std::uint8_t value = 0;
  std::string label;
};

HoverPress hover_factor(Ui& ui, const Response& response);

// A 2-px ring in the card colour just outside the rectangle, then a 2-px focus ring.
void paint_focus_ring(const Painter& painter, const Palette& palette, Rect rect, float radius);

// A 1-px outline inside the rectangle's edge.
void outline_inside(const Painter& painter, Rect rect, float radius, Color color);

// The raised face of secondary buttons, stepper buttons, hovered segments and day chips,
// lighter as the hover grows; gives the rectangle of the body.
Rect raised_face(const Painter& painter, const Palette& palette, Rect rect, float radius, float hover, float press);

// What every interactive widget does last: focus rings over everything, the hand cursor.
void finish_widget(Ui& ui, const Response& response, const Palette& palette, float radius);

Response text_button(Ui& ui, std::string_view text, ButtonStyle style, float min_width);
// The width `text_button` takes, for rows that must leave room for one.
float text_button_width(Context& ctx, std::string_view text, float min_width);

// The caller flips the state on a click.
Response toggle_switch(Ui& ui, bool on, std::string_view label);

// −1 or +1 in the frame in which the minus or the plus button was clicked.
std::optional<int> stepper_pair(Ui& ui, std::string_view value, std::string_view minus_label,
                                std::string_view plus_label);

// The selected cell's body; gives the rectangle it drew (moved down by the press).
Rect segment_fill(const Painter& painter, const Palette& palette, Rect rect, CornerRadius radius, float hover,
                  float press);

// A row of cells of width `cell_width` on a sunken track; gives the value clicked in
// this frame, if any (the selected one included).
std::optional<std::uint8_t> segmented_control(Ui& ui, std::span<const SegmentItem> items, std::uint8_t current,
                                              float cell_width);

}  // namespace lwk::ui
