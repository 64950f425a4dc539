#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/mesh.h"

namespace lwk::ui {

struct Galley;

// One radius per corner, in whole points.
struct CornerRadius {
  std::uint8_t nw = 0, ne = 0, sw = 0, se = 0;
  static constexpr CornerRadius same(std::uint8_t r) { return {r, r, r, r}; }
  friend constexpr bool operator==(CornerRadius, CornerRadius) = default;
};

enum class StrokeKind { Middle, Inside, Outside };

struct Stroke {
  float width = 0;
  Color color;
  StrokeKind kind = StrokeKind::Middle;  // for closed outlines: which side of the edge it covers
  bool visible() const { return width > 0 && color.a + color.r + color.g + color.b > 0; }
};

struct RectShape {
  Rect rect;
  CornerRadius radius;
  Color fill;
  Stroke stroke;
  float blur = 0;  // width of the soft edge, centred on the rectangle's edge
};

struct SegmentShape {
  Vec2 a, b;
  Stroke stroke;
};

struct PathShape {
  std::vector<Vec2> points;
  bool closed = false;
  Color fill;  // closed convex outlines only
  Stroke stroke;
};

struct CircleShape {
  Vec2 center;
  float radius = 0;
  Color fill;
  Stroke stroke;
};

struct TextShape {
  Vec2 pos;  // top-left of the galley
  std::shared_ptr<const Galley> galley;
  std::optional<Color> override_color;  // every glyph in this colour instead of the galley's
};

using Shape = std::variant<RectShape, SegmentShape, PathShape, CircleShape, TextShape, Mesh>;

}  // namespace lwk::ui
