#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "ui/color.h"
#include "platform/error.h"

namespace lwk::ui {

// Pixels read back from a rendered frame, row by row from the top, RGBA.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Color at(int x, int y) const {
    const auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

std::expected<void, Error> write_png(const std::string& path, const RgbaImage& image);

}  // namespace lwk::ui
