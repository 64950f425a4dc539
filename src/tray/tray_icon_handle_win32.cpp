/*
 * Turns a tray RGBA picture into a Windows icon held by a shared handle. icon_from_rgba builds the
 * colour and mask planes that CreateIcon expects, and the handle's destructor destroys the icon
 * once its last shared owner lets go.
 */
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tray/tray_icon_handle.h"

namespace lwk {

IconHandle::~IconHandle() {
  if (icon_ != nullptr) DestroyIcon(static_cast<HICON>(icon_));
}

SharedIcon icon_from_rgba(const PixelImage& image) {
  const std::size_t pixels = std::size_t{image.width} * image.height;
  // A picture with no pixels, or a buffer of the wrong length, gives no icon; a 64 x 64 picture
  // needs exactly 16384 bytes.
  if (pixels == 0 || image.rgba.size() != pixels * 4) return nullptr;
  // Colour rows in blue-green-red-alpha order; mask rows of one bit a pixel, padded to
  // 16 bits, set where the picture is fully transparent.
  std::vector<std::uint8_t> colour(image.rgba.size());
  // Each mask row is a whole number of 16-bit words: a width of 64 gives (64 + 15) / 16 * 2 = 8
  // bytes, and a width of 20 gives 4.
  const std::size_t mask_stride = (image.width + 15) / 16 * 2;
  std::vector<std::uint8_t> mask(mask_stride * image.height, 0);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::size_t at = (std::size_t{y} * image.width + x) * 4;
      colour[at] = image.rgba[at + 2];
      colour[at + 1] = image.rgba[at + 1];
      colour[at + 2] = image.rgba[at];
      colour[at + 3] = image.rgba[at + 3];
      if (image.rgba[at + 3] == 0) mask[y * mask_stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  HICON icon = CreateIcon(GetModuleHandleW(nullptr), static_cast<int>(image.width), static_cast<int>(image.height), 1,
                          32, mask.data(), colour.data());
  if (icon == nullptr) return nullptr;
  return std::make_shared<const IconHandle>(icon);
}

}  // namespace lwk
