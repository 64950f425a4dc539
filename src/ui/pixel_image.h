#pragma once
// Plain RGBA pictures and the reductions that the window icon, the tray and the header
// draw from the embedded images.

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "platform/error.h"

namespace lwk {

// 8-bit red, green, blue, alpha, row by row from the top, not premultiplied.
struct PixelImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;

  bool operator==(const PixelImage&) const = default;
};

// Decodes a PNG file held in memory into 8-bit RGBA; the error carries the decoder's reason.
std::expected<PixelImage, Error> decode_png(std::span<const std::uint8_t> png);

// Scales to n x n with an alpha-weighted box filter: colours are averaged by coverage,
// so transparent pixels lend no colour to an edge, and alpha is the plain average.
PixelImage resize_box_filter(const PixelImage& src, std::uint32_t n);

}  // namespace lwk
