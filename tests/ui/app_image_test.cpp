#include "ui/app_image.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "log/log.h"

namespace lwk {
namespace {

// Keeps the records of this test executable; installed once, as the facade allows.
class RecordingLogger : public log::Logger {
 public:
  static RecordingLogger& installed() {
    static RecordingLogger logger;
    static const bool once = [] {
      log::set_logger(&logger);
      log::set_max_level(log::Level::Warn);
      return true;
    }();
    (void)once;
    return logger;
  }
  bool enabled(log::Level) const override { return true; }
  void log(const log::Record& r) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::string(r.target) + " " + std::string(r.message));
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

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
  RecordingLogger& logger = RecordingLogger::installed();
  const std::uint8_t broken[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
  const PixelImage image = decode_app_image(broken);
  EXPECT_EQ(image, (PixelImage{1, 1, {0, 0, 0, 0}}));
  const auto lines = logger.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("Lullwick::tray embedded icon unreadable (")) << lines.back();
}

}  // namespace
}  // namespace lwk
