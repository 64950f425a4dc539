/*
 * Holds the UI's 2-D values: a point or offset in points, and an axis-aligned rectangle given by
 * its four edges. The rectangle comes with the constructors and set operations that layout,
 * clipping and damage code combine. A rectangle is never normalised: when right is left of left,
 * or bottom above top, it is simply not positive.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace lwk::ui {

// Points (logical pixels), y growing downward.
struct Vec2 {
  float x = 0;
  float y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Rect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr Rect from_min_size(Vec2 min, Vec2 size) {
    return {min.x, min.y, min.x + size.x, min.y + size.y};
  }
  static constexpr Rect from_center_size(Vec2 c, Vec2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
  }
  // Contains everything: for clip rectangles that must not clip.
  static constexpr Rect everything() { return {-1e30f, -1e30f, 1e30f, 1e30f}; }
  // Contains nothing and is the neutral element of `union_with`.
  static constexpr Rect nothing() { return {1e30f, 1e30f, -1e30f, -1e30f}; }

  constexpr float width() const { return right - left; }
  constexpr float height() const { return bottom - top; }
  constexpr Vec2 size() const { return {width(), height()}; }
  constexpr Vec2 min() const { return {left, top}; }
  constexpr Vec2 max() const { return {right, bottom}; }
  constexpr Vec2 center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Equal edges count as empty, so a zero-width rectangle is not positive; this is how an empty
  // `intersect` is detected.
  constexpr bool is_positive() const { return right > left && bottom > top; }
  // All edges are inclusive, so a point on the right or bottom edge is inside.
  constexpr bool contains(Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  constexpr Rect expand(float d) const { return {left - d, top - d, right + d, bottom + d}; }
  constexpr Rect shrink(float d) const { return expand(-d); }
  constexpr Rect translate(Vec2 d) const { return {left + d.x, top + d.y, right + d.x, bottom + d.y}; }
  // Where the two do not overlap the result is inverted: 0..10 with 20..30 gives left 20 and right
  // 10.
  constexpr Rect intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  // Returns the bounding box of both rectangles. `nothing` on either side leaves the other
  // unchanged.
  constexpr Rect union_with(const Rect& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lwk::ui
