#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/response.h"

namespace lwk::ui {

class Ui;

enum class ShadowStyle { Card, Control, Small };

// Weights of the inner-shadow rings of sunken and pressed surfaces, ring 0 outermost.
struct InsetTable {
  std::span<const float> dark;   // top and left inner edges
  std::span<const float> light;  // bottom and right inner edges
};

extern const InsetTable PRESSED_INSET;
extern const InsetTable TOGGLE_INSET;
extern const InsetTable TRACK_INSET;
extern const InsetTable PROGRESS_TRACK_INSET;
extern const InsetTable SCREEN_INSET;

// The toolkit's tessellation of one shape at the painter's pixels per point.
inline Mesh tessellate_shape(const Painter& painter, const Shape& shape) { return painter.tessellate(shape); }

// The rounded rectangle filled with a vertical gradient from `top` to `bottom`.
Mesh rect_shape(const Painter& painter, Rect rect, CornerRadius radius, Color top, Color bottom);

// The blurred drop shadows of a raised surface (two or three, back to front).
std::vector<Shape> card_shapes(const Palette& palette, Rect rect, CornerRadius radius, ShadowStyle style,
                               float hover, std::optional<Color> shadow, float opacity);

// A 1-px rim inside the edge: light along the top, dark along the bottom, clear between.
Mesh rim_shape(const Painter& painter, const Palette& palette, Rect rect, CornerRadius radius, float opacity);

// Inner shadow rings: dark toward the top-left, light toward the bottom-right.
std::vector<Mesh> inset_shapes(const Painter& painter, const Palette& palette, Rect rect, CornerRadius radius,
                               const InsetTable& table, float opacity);

// Shadows, gradient body and rim of a raised control, sinking by `press` points with its
// gradient reversed as it does; gives the rectangle of the body.
Rect raised_surface(const Painter& painter, const Palette& palette, Rect rect, CornerRadius radius, Color top,
                    Color bottom, std::optional<Color> shadow, ShadowStyle style, float hover, float press);

void sunken_surface(const Painter& painter, const Palette& palette, Rect rect, CornerRadius radius, Color top,
                    Color bottom, const InsetTable& table);

// A line just outside the bottom edge that fades out up the sides.
Mesh bottom_sheen(const Painter& painter, Rect rect, CornerRadius radius, Color color);

// Pairs of one-pixel lines (dark, then light beside it) on physical pixel centres.
std::vector<SegmentShape> engraved_tick_segments(float pixels_per_point, Color dark, Color light, float top,
                                                 float bottom, Rect rect, std::span<const float> fractions,
                                                 bool skip_near_end, float end_x);
void engraved_ticks(const Painter& painter, Color dark, Color light, float top, float bottom, Rect rect,
                    std::span<const float> fractions, bool skip_near_end, float end_x);

// The outline of a fill from the rectangle's left edge to `end_x` with a round nose.
std::vector<Vec2> progress_fill_points(Rect rect, float end_x);

// Appends seven points of an arc (angles in radians, y downward).
void arc_points(float radius, std::vector<Vec2>& points, float cx, float cy, float from, float to);

// The window background: flat in Pearl, a vertical gradient in Graphite.
Mesh window_background(const Painter& painter, const Palette& palette, Rect rect);

// A 32 x 32 round badge with an upward arrow or an exclamation mark.
Response badge(Ui& ui, bool arrow, Color symbol, Color fill);

}  // namespace lwk::ui
