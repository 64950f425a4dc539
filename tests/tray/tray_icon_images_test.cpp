/*
 * Tests the tray icon images. The badge drawn on the 64×64 box-filtered app image is checked pixel
 * by pixel. The greying is checked on images of one colour. tray_icon_set is checked to build its
 * three looks once and hand the same set to every caller.
 */
#include "tray/tray_icon_images.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

#include "ui/app_image.h"

namespace lwk {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Pixels are packed row by row at 4 bytes each. For example, (48, 48) in a 64-wide image starts at
// (48 × 64 + 48) × 4 = 12480.
Rgba pixel(const PixelImage& image, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = (std::size_t{y} * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

PixelImage filled(std::uint32_t size, Rgba colour) {
  PixelImage image{size, size, {}};
  // Appends the colour once per pixel, so size × size pixels of 4 bytes each.
  for (std::uint32_t i = 0; i < size * size; ++i) image.rgba.insert(image.rgba.end(), colour.begin(), colour.end());
  return image;
}

constexpr Rgba kDisc{229, 72, 60, 255};
constexpr Rgba kRing{15, 18, 23, 255};

TEST(DrawStatusBadge, DrawsARedDiscWithADarkRingInTheLowerRightCorner) {
  const PixelImage plain = resize_box_filter(tray_icon_image(), 64);
  const PixelImage badged = draw_status_badge(TrayIconState::Badged);
  ASSERT_EQ(badged.width, 64u);
  ASSERT_EQ(badged.height, 64u);
  struct Probe {
    std::uint32_t x, y;
    std::optional<Rgba> expected;  // absent: the image's own pixel
  };
  // Along row 48, x 36 to 48 is disc and x 33 and 35 are ring. x 32 keeps the plain image's pixel,
  // as do the corners and (48, 31).
  const Probe probes[] = {
      {48, 48, kDisc}, {36, 48, kDisc},       {48, 36, kDisc},     {35, 48, kRing},  {33, 48, kRing},
      {32, 48, std::nullopt}, {63, 63, std::nullopt}, {0, 0, std::nullopt}, {48, 31, std::nullopt},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(pixel(badged, p.x, p.y), p.expected.value_or(pixel(plain, p.x, p.y))) << p.x << "," << p.y;
  }
}

TEST(DrawStatusBadge, GreyKeepsATenthOfTheColourAndFadesAlpha) {
  struct GreyCase {
    Rgba in, out;
  };
  // Alpha is scaled by four fifths, dropping the fraction: 255 gives 204, 128 gives 102 and 1
  // gives 0. Fully transparent black stays all zero, and white keeps its colour.
  const GreyCase cases[] = {
      {{200, 100, 50, 255}, {132, 122, 117, 204}},
      {{255, 255, 255, 255}, {255, 255, 255, 204}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{255, 0, 0, 1}, {94, 69, 69, 0}},
      {{0, 0, 255, 128}, {26, 26, 52, 102}},
  };
  for (const GreyCase& c : cases) {
    PixelImage image = filled(2, c.in);
    apply_status_look(image, TrayIconState::Greyed);
    EXPECT_EQ(image, filled(2, c.out)) << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]);
  }
}

TEST(TrayIconSet, HoldsTheLooksInTheOrderOfTheirStatesAndIsMadeOnce) {
  // Two threads race on the first call. Getting the same address from both shows that one set is
  // shared.
  const std::array<PixelImage, 3>* seen[2] = {};
  std::thread a([&] { seen[0] = &tray_icon_set(); });
  std::thread b([&] { seen[1] = &tray_icon_set(); });
  a.join();
  b.join();
  ASSERT_EQ(seen[0], seen[1]);
  const std::array<PixelImage, 3>& set = *seen[0];
  // The set is indexed by TrayIconState. The Normal look is just the resized app image, without a
  // badge.
  EXPECT_EQ(set[static_cast<int>(TrayIconState::Normal)], resize_box_filter(tray_icon_image(), 64));
  EXPECT_EQ(set[static_cast<int>(TrayIconState::Greyed)], draw_status_badge(TrayIconState::Greyed));
  EXPECT_EQ(set[static_cast<int>(TrayIconState::Badged)], draw_status_badge(TrayIconState::Badged));
  EXPECT_NE(set[0], set[1]);
  EXPECT_NE(set[0], set[2]);
}

}  // namespace
}  // namespace lwk
