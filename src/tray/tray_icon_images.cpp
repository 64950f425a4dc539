/*
 * Draws the tray icon's looks from the application image scaled to kTrayIconSize.
 * apply_status_look either paints a red disc in a dark ring over the lower right or fades the
 * picture toward grey. draw_status_badge applies that look to a fresh scaled copy, and
 * tray_icon_set builds all three looks once, in a function-local static.
 */
#include "tray/tray_icon_images.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ui/app_image.h"

namespace lwk {
namespace {

void draw_badge(PixelImage& image) {
  const float w = static_cast<float>(image.width);
  // At a width of 64 the dot is centred at 48.64 with a radius of 12.8, and the ring reaches 16;
  // pixels beyond the ring keep their colour.
  const float centre = 0.76f * w;
  const float disc = 0.2f * w;
  const float ring = 0.2f * w + 0.05f * w;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - centre;
      const float dy = static_cast<float>(y) + 0.5f - centre;
      const float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &image.rgba[(std::size_t{y} * image.width + x) * 4];
      if (d <= disc) {
        std::copy_n(std::array<std::uint8_t, 4>{229, 72, 60, 255}.begin(), 4, p);
      } else if (d <= ring) {
        std::copy_n(std::array<std::uint8_t, 4>{15, 18, 23, 255}.begin(), 4, p);
      }
    }
  }
}

// Keeps a tenth of the colour and takes a fifth of the opacity away.
void grey(PixelImage& image) {
  for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
    std::uint8_t* p = &image.rgba[at];
    const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    for (int c = 0; c < 3; ++c) {
      // Each channel moves 90% of the way to the luma, so a red of 200 at a luma of 100 becomes
      // 110.
      const float v = std::round(p[c] + (luma - p[c]) * 0.9f);
      p[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::clamp(p[3] * 0.8f, 0.0f, 255.0f));
  }
}

}  // namespace

void apply_status_look(PixelImage& image, TrayIconState look) {
  if (look == TrayIconState::Badged) {
    draw_badge(image);
  } else {
    grey(image);
  }
}

PixelImage draw_status_badge(TrayIconState look) {
  PixelImage image = resize_box_filter(tray_icon_image(), kTrayIconSize);
  apply_status_look(image, look);
  return image;
}

const std::array<PixelImage, 3>& tray_icon_set() {
  // Built on the first call; every later caller gets the same three images, in TrayIconState
  // order.
  static const std::array<PixelImage, 3> set = {
      resize_box_filter(tray_icon_image(), kTrayIconSize),
      draw_status_badge(TrayIconState::Greyed),
      draw_status_badge(TrayIconState::Badged),
  };
  return set;
}

}  // namespace lwk
