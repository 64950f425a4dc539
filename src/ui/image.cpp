/*
 * Encodes an RGBA image as a PNG with stb_image_write, streaming the encoded bytes through a
 * callback into a binary file that is truncated first.
 */
#include "ui/image.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace lwk::ui {

std::expected<void, Error> write_png(const std::string& path, const RgbaImage& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::unexpected(Error{"cannot create " + path});
  const auto sink = [](void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
    return std::unexpected(Error{"cannot encode " + path});
  out.close();
  // Closing flushes the stream, so a failed write may only show here.
  if (!out) return std::unexpected(Error{"cannot write " + path});
  return {};
}

}  // namespace lwk::ui
