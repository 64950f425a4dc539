/*
 * Tests resize_box_filter, which scales an RGBA image to a square of the given side, and
 * decode_png's failure path. Enlarging repeats each source pixel over its block, and reducing
 * averages blocks. When averaging, colour is weighted by alpha while alpha is the plain mean, and
 * every division truncates. The image_of and pixel helpers write and read the row-major buffer at
 * four bytes per pixel, so expectations can be stated per pixel.
 */
#include "ui/pixel_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace lwk {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Appends the given pixels in order without checking their count against width × height, so a
// shorter list gives a short buffer, which the missing-bytes test relies on.
PixelImage image_of(std::uint32_t width, std::uint32_t height, const std::vector<Rgba>& pixels) {
  PixelImage image{width, height, {}};
  for (const Rgba& p : pixels) image.rgba.insert(image.rgba.end(), p.begin(), p.end());
  return image;
}

Rgba pixel(const PixelImage& image, std::uint32_t x, std::uint32_t y) {
  // Row-major, four bytes per pixel; widening y to size_t first keeps the product from overflowing
  // 32 bits. For example, (1, 2) in a 4-wide image starts at (2 × 4 + 1) × 4 = 36.
  const std::size_t at = (std::size_t{y} * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

TEST(ResizeBoxFilter, TransparentPixelStaysTransparentAtAnySize) {
  const PixelImage out = resize_box_filter(image_of(1, 1, {kClear}), 64);
  EXPECT_EQ(out.width, 64u);
  EXPECT_EQ(out.height, 64u);
  EXPECT_EQ(out.rgba, std::vector<std::uint8_t>(64 * 64 * 4, 0));
}

TEST(ResizeBoxFilter, EnlargingRepeatsEachSourcePixelOverItsBlock) {
  const std::vector<Rgba> src = {{10, 20, 30, 255}, {200, 100, 50, 1}, {1, 2, 3, 128}, kClear};
  const PixelImage out = resize_box_filter(image_of(2, 2, src), 4);
  ASSERT_EQ(out.rgba.size(), 4u * 4 * 4);
  for (std::uint32_t y = 0; y < 4; ++y) {
    for (std::uint32_t x = 0; x < 4; ++x) {
      // Each source pixel covers a 2 × 2 output block, so output (3, 1) reads src[(1 / 2) × 2 + 3
      // / 2] = src[1].
      EXPECT_EQ(pixel(out, x, y), src[(y / 2) * 2 + x / 2]) << x << "," << y;
    }
  }
}

TEST(ResizeBoxFilter, ColourIsWeightedByAlphaWhileAlphaIsThePlainAverage) {
  struct Case {
    const char* name;
    PixelImage src;
    Rgba expected;
  };
  // Red over faint blue: alpha sums to 340, so red is 255 × 255 / 340 = 191.25, giving 191, and
  // blue is 85 × 255 / 340 = 63.75, giving 63, while alpha is 340 / 2 = 170. In the first case
  // alpha 255 / 2 truncates to 127.
  const Case cases[] = {
      {"half red, half transparent", image_of(2, 1, {kRed, kClear}), {255, 0, 0, 127}},
      // Colour bytes under zero alpha must not leak into the result.
      {"all transparent", image_of(2, 1, {{200, 10, 10, 0}, {9, 9, 9, 0}}), kClear},
      {"red over faint blue", image_of(2, 1, {kRed, {0, 0, 255, 85}}), {191, 0, 63, 170}},
  };
  for (const auto& c : cases) {
    const PixelImage out = resize_box_filter(c.src, 1);
    EXPECT_EQ(pixel(out, 0, 0), c.expected) << c.name;
  }
}

TEST(ResizeBoxFilter, UnevenReductionsSplitTheSourceAtFlooredBounds) {
  // Three columns into two: the first output takes column 0, the second columns 1 and 2.
  const PixelImage out = resize_box_filter(image_of(3, 1, {kRed, {0, 255, 0, 255}, {0, 0, 255, 255}}), 2);
  EXPECT_EQ(pixel(out, 0, 0), kRed);
  // Green and blue each average 255 and 0, and 127.5 truncates to 127.
  EXPECT_EQ(pixel(out, 1, 0), (Rgba{0, 127, 127, 255}));
  // The output is square, so the single source row is stretched over both output rows.
  EXPECT_EQ(pixel(out, 0, 1), kRed);
}

TEST(ResizeBoxFilter, ReductionAveragesWholeBlocks) {
  // 32 to 2 averages 16 x 16 blocks, as 1024 to 64 does: only the top-left block holds
  // opaque pixels, one in four of its pixels.
  PixelImage src{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
  for (std::uint32_t y = 0; y < 16; y += 2) {
    for (std::uint32_t x = 0; x < 16; x += 2) {
      const std::size_t at = (std::size_t{y} * 32 + x) * 4;
      src.rgba[at + 1] = 255;
      src.rgba[at + 3] = 255;
    }
  }
  const PixelImage out = resize_box_filter(src, 2);
  // The block holds 64 opaque pixels out of 256, so alpha is 64 × 255 / 256 = 63.75, giving 63.
  // Green weighted by alpha stays 255.
  EXPECT_EQ(pixel(out, 0, 0), (Rgba{0, 255, 0, 63}));
  EXPECT_EQ(pixel(out, 1, 0), kClear);
  EXPECT_EQ(pixel(out, 0, 1), kClear);
  EXPECT_EQ(pixel(out, 1, 1), kClear);
}

TEST(ResizeBoxFilter, MissingSourceBytesReadAsTransparent) {
  // Two pixels for a 2 × 2 image: the bottom row's bytes are absent.
  PixelImage short_src = image_of(2, 2, {kRed, kRed});
  const PixelImage out = resize_box_filter(short_src, 2);
  EXPECT_EQ(pixel(out, 1, 0), kRed);
  EXPECT_EQ(pixel(out, 0, 1), kClear);

  // A default PixelImage has no size and no bytes, yet the result still has the full 3 × 3 buffer
  // of zeros.
  const PixelImage empty = resize_box_filter(PixelImage{}, 3);
  EXPECT_EQ(empty.rgba, std::vector<std::uint8_t>(3 * 3 * 4, 0));
}

TEST(ResizeBoxFilter, SizeZeroGivesAnEmptyImageInsteadOfDividingByZero) {
  EXPECT_EQ(resize_box_filter(image_of(1, 1, {kRed}), 0), (PixelImage{0, 0, {}}));
}

TEST(DecodePng, RejectsBytesThatAreNoPngWithTheDecodersReason) {
  // Nine bytes that lack the PNG signature.
  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  const auto decoded = decode_png(garbage);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_FALSE(decoded.error().text.empty());
  // An empty span is rejected as well.
  EXPECT_FALSE(decode_png({}).has_value());
}

}  // namespace
}  // namespace lwk
