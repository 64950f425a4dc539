#pragma once

#include <string>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"

namespace lwk::ui {

enum class FontFamily { Proportional, Monospace, Display, Strong };

struct FontId {
  float size = 14;
  FontFamily family = FontFamily::Proportional;
  friend constexpr bool operator==(const FontId&, const FontId&) = default;
};

// One laid-out glyph; positions are relative to the galley's top-left, in points.
struct Glyph {
  char32_t ch = 0;
  float x = 0;  // pen position at the glyph's left
  float advance = 0;
  Rect ink;  // the glyph image's quad; empty for spaces
  Vec2 uv_min, uv_max;
};

struct Row {
  float top = 0;
  float height = 0;
  float width = 0;
  std::vector<Glyph> glyphs;
};

// Text laid out once in a font, on one line or wrapped, ready to be painted anywhere.
struct Galley {
  FontId font;
  Color color;
  float ascent = 0;
  float row_height = 0;
  std::vector<Row> rows;
  Vec2 size;
  std::string text;

  bool empty() const { return text.empty(); }
};

}  // namespace lwk::ui
