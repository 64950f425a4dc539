#include "ui/pixel_image.h"

#include <algorithm>

namespace lwk {
namespace {

struct Span {
  std::uint32_t begin;
  std::uint32_t end;
};

// The source range that output index i of n covers in a source extent: at least one
// source pixel, so an enlargement repeats pixels instead of leaving gaps.
Span box_span(std::uint32_t i, std::uint32_t n, std::uint32_t extent) {
  const auto begin = static_cast<std::uint32_t>(std::uint64_t{i} * extent / n);
  auto end = static_cast<std::uint32_t>(std::uint64_t{i + 1} * extent / n);
  end = std::min(std::max(end, begin + 1), extent);
  return {begin, end};
}

}  // namespace

PixelImage resize_box_filter(const PixelImage& src, std::uint32_t n) {
  PixelImage out{n, n, std::vector<std::uint8_t>(std::size_t{n} * n * 4, 0)};
  if (n == 0) return out;
  const std::uint32_t sw = std::max(src.width, 1u);
  const std::uint32_t sh = std::max(src.height, 1u);
  // A short buffer (a width or height that promises more than it holds) reads as zeros.
  const auto byte_at = [&](std::size_t offset) -> std::uint64_t {
    return offset < src.rgba.size() ? src.rgba[offset] : 0;
  };
  for (std::uint32_t oy = 0; oy < n; ++oy) {
    const Span ys = box_span(oy, n, sh);
    for (std::uint32_t ox = 0; ox < n; ++ox) {
      const Span xs = box_span(ox, n, sw);
      std::uint64_t r = 0, g = 0, b = 0, a = 0;
      for (std::uint32_t y = ys.begin; y < ys.end; ++y) {
        for (std::uint32_t x = xs.begin; x < xs.end; ++x) {
          const std::size_t at = (std::size_t{y} * sw + x) * 4;
          const std::uint64_t alpha = byte_at(at + 3);
          r += byte_at(at) * alpha;
          g += byte_at(at + 1) * alpha;
          b += byte_at(at + 2) * alpha;
          a += alpha;
        }
      }
      if (a == 0) continue;
      const std::uint64_t count =
          std::max<std::uint64_t>(std::uint64_t{xs.end - xs.begin} * (ys.end - ys.begin), 1);
      std::uint8_t* px = &out.rgba[(std::size_t{oy} * n + ox) * 4];
      px[0] = static_cast<std::uint8_t>(r / a);
      px[1] = static_cast<std::uint8_t>(g / a);
      px[2] = static_cast<std::uint8_t>(b / a);
      px[3] = static_cast<std::uint8_t>(a / count);
    }
  }
  return out;
}

}  // namespace lwk
