#pragma once

#include <algorithm>
#include <cstdint>

namespace lwk {

// Premultiplied by alpha: (77, 77, 77, 77) is white at alpha 77, and all four bytes 0
// is fully transparent and draws nothing.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

namespace detail {

inline constexpr Color opaque_white{255, 255, 255, 255};
inline constexpr Color opaque_black{0, 0, 0, 255};

// Rounds half up, then clamps: the widgets' gradients were tuned with exactly this.
constexpr std::uint8_t round_channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

}  // namespace detail

constexpr Color mix(Color a, Color b, float t) {
  const auto ch = [t](std::uint8_t x, std::uint8_t y) {
    return detail::round_channel(static_cast<float>(x) * (1.0f - t) + static_cast<float>(y) * t);
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

constexpr Color lighten(Color c, float t) { return mix(c, detail::opaque_white, t); }

// Moves the alpha toward 255 as well, so an opaque colour stays opaque.
constexpr Color darken(Color c, float t) { return mix(c, detail::opaque_black, t); }

// On a premultiplied colour this keeps the hue and lowers the opacity.
constexpr Color scale(Color c, float k) {
  const auto ch = [k](std::uint8_t x) { return detail::round_channel(static_cast<float>(x) * k); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace lwk
