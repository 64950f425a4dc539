/*
 * Decodes PNG bytes from memory into RGBA with the stb_image decoder, which is compiled into this
 * file alone and limited to PNG and to memory input.
 */
#include "ui/pixel_image.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace lwk {

std::expected<PixelImage, Error> decode_png(std::span<const std::uint8_t> png) {
  // The decoder takes the length as an int, so a larger buffer is refused before the narrowing
  // cast.
  if (png.size() > static_cast<std::size_t>(INT_MAX)) {
    return std::unexpected(Error{"image too large"});
  }
  int width = 0, height = 0, channels = 0;
  // STBI_rgb_alpha makes the decoder expand every input to four channels; `channels` only reports
  // what the file itself held.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                          &height, &channels, STBI_rgb_alpha);
  if (pixels == nullptr) {
    const char* reason = stbi_failure_reason();
    return std::unexpected(Error{reason != nullptr ? reason : "unknown decoder error"});
  }
  // Four bytes a pixel, counted in size_t: a 16 x 16 icon gives 1024 bytes, copied into the vector
  // before the decoder's buffer is freed.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  PixelImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                   std::vector<std::uint8_t>(pixels, pixels + bytes)};
  stbi_image_free(pixels);
  return image;
}

}  // namespace lwk
