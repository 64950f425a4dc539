/*
 * Tests the embedded images. The app image and logo decode at their design sizes. tray_icon_image
 * decodes once and returns the same object each time. resize_box_filter shrinks it to n×n with an
 * opaque centre. decode_app_image turns unreadable input into one transparent pixel and logs a
 * single warning.
 */
#include "ui/app_image.h"

#include <gtest/gtest.h>

#include "support/recording_logger.h"

namespace lwk {
namespace {

// Rows hold width × 4 bytes, and alpha is the fourth byte of each pixel. For example, (512, 512)
// in a 1024-wide image reads index (512 × 1024 + 512) × 4 + 3.
std::uint8_t alpha_at(const PixelImage& image, std::uint32_t x, std::uint32_t y) {
  return image.rgba[(std::size_t{y} * image.width + x) * 4 + 3];
}

TEST(AppImage, EmbeddedImagesDecodeAtTheirDesignSizes) {
  const auto app = decode_png(app_image_png());
  ASSERT_TRUE(app.has_value()) << app.error().text;
  EXPECT_EQ(app->width, 1024u);
  EXPECT_EQ(app->height, 1024u);
  EXPECT_EQ(app->rgba.size(), 1024u * 1024 * 4);
  // A tile on a transparent ground: the corners stay clear, the middle is opaque.
  EXPECT_EQ(alpha_at(*app, 0, 0), 0);
  EXPECT_EQ(alpha_at(*app, 512, 512), 255);

  const auto logo = decode_png(logo_png());
  ASSERT_TRUE(logo.has_value()) << logo.error().text;
  EXPECT_EQ(logo->width, 128u);
  EXPECT_EQ(logo->height, 128u);
}

TEST(AppImage, TrayIconImageIsDecodedOnceAndReducesToTheIconSizes) {
  const PixelImage& image = tray_icon_image();
  // The same address on both calls shows the decoded image is cached.
  EXPECT_EQ(&image, &tray_icon_image());
  EXPECT_EQ(image.width, 1024u);
  EXPECT_EQ(image.height, 1024u);
  for (std::uint32_t n : {128u, 64u}) {
    const PixelImage icon = resize_box_filter(image, n);
    EXPECT_EQ(icon.width, n);
    EXPECT_EQ(icon.rgba.size(), std::size_t{n} * n * 4);
    EXPECT_EQ(alpha_at(icon, n / 2, n / 2), 255) << n;
  }
}

TEST(AppImage, UnreadableImageBecomesOneTransparentPixelWithAWarning) {
  auto& logger = test::RecordingLogger::instance();
  // Clearing first means only this test's warning is counted.
  logger.clear();
  const std::uint8_t broken[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
  const PixelImage image = decode_app_image(broken);
  EXPECT_EQ(image, (PixelImage{1, 1, {0, 0, 0, 0}}));
  const auto lines = logger.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("WARN [Lullwick::tray] embedded icon unreadable (")) << lines[0];
}

}  // namespace
}  // namespace lwk
