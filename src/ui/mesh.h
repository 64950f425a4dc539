#pragma once

#include <cstdint>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"

namespace lwk::ui {

// Textures the meshes sample: 0 is the font atlas, whose white pixel serves plain fills;
// others are images registered with the context.
using TextureId = std::uint32_t;
inline constexpr TextureId FONT_TEXTURE = 0;

struct Vertex {
  Vec2 pos;
  Vec2 uv;
  Color color;  // premultiplied; the anti-aliased coverage of an edge is in it
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  TextureId texture = FONT_TEXTURE;

  bool empty() const { return indices.empty(); }
  void append(const Mesh& other);
  // The smallest rectangle around the vertices; `Rect::nothing()` without any.
  Rect bounds() const;
};

// Channel by channel, each product divided by 255 with rounding.
constexpr Color multiply(Color a, Color b) {
  const auto ch = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace lwk::ui
