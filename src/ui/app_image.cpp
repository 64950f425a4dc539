/*
 * Decodes the embedded application image once; after a warning it falls back to a single
 * transparent pixel, so the icon code always has a picture.
 */
#include "ui/app_image.h"

#include "log/log.h"

namespace lwk {

PixelImage decode_app_image(std::span<const std::uint8_t> png) {
  auto image = decode_png(png);
  if (image) return std::move(*image);
  log::warn("Lullwick::tray", "embedded icon unreadable ({})", image.error().text);
  return PixelImage{1, 1, {0, 0, 0, 0}};
}

const PixelImage& tray_icon_image() {
  static const PixelImage image = decode_app_image(app_image_png());
  return image;
}

}  // namespace lwk
