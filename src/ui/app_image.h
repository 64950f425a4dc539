#pragma once
// The application image and the maker's logo, embedded into the program at build time.

#include <cstdint>
#include <span>

#include "ui/pixel_image.h"

namespace lwk {

// The PNG files as they were committed; valid for the whole run.
std::span<const std::uint8_t> app_image_png();
std::span<const std::uint8_t> logo_png();

// The application image, decoded on first use and kept for the whole run; the source of
// the window icon and the tray icons. When the embedded file cannot be decoded this is a
// single transparent pixel, so those icons are empty and everything else works.
const PixelImage& tray_icon_image();

// What tray_icon_image makes of the given file: the decoded picture, or after a warning
// the single transparent pixel.
PixelImage decode_app_image(std::span<const std::uint8_t> png);

}  // namespace lwk
