// Pictures of the whole window in every state the views can show, in both themes, both
// languages and at 100 % and 150 %, written as PNG files into views/ of the folder the
// test runs in, for people to compare with the intended layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "ui/frame_harness_win32.h"
#include "window_fixture.h"

namespace lwk::ui {
namespace {

// One combination of display scale, theme and language. variants() builds all eight.
struct Variant {
  float scale;
  Theme theme;
  Language language;
};

class WindowMatrix : public ::testing::TestWithParam<Variant> {};

TEST_P(WindowMatrix, WritesOnePictureOfEveryState) {
  const Variant v = GetParam();
  // The height of 1000 is the largest wanted_height the test accepts below, so every layout fits
  // before the image is cropped.
  auto harness = FrameHarness::create({WINDOW.width(), 1000}, v.scale);
  ASSERT_TRUE(harness) << harness.error().text;
  FrameHarness& h = **harness;
  install_fonts(h.ctx());
  install_theme_styles(h.ctx());
  apply_theme_preference(h.ctx(), v.theme);
  std::filesystem::create_directories("views");

  // t is shared across scenarios, so frame time rises by 5 with every frame: 5, 10 and 15 for the
  // first scenario, then 20 onwards.
  double t = 0;
  for (const Scenario& s : scenarios()) {
    ViewModelFixture f;
    f.language = v.language;
    s.shape(f);
    const MainViewModel model = f.model();
    WindowContent content;
    std::expected<RgbaImage, Error> image;
    // Three frames are drawn per scenario, and only the image and content of the last one are
    // kept.
    for (int i = 0; i < 3; ++i) {
      FrameInput in;
      in.time = t += 5;
      image = h.frame(in, [&](Ui& ui) { content = draw_window_content(ui, model); });
      ASSERT_TRUE(image) << image.error().text;
    }
    ASSERT_GT(content.wanted_height, 300) << s.name;
    ASSERT_LE(content.wanted_height, 1000) << s.name;
    // Crops to the content. wanted_height is in points, so scaling gives pixel rows; for example,
    // 600 at 1.5 gives 900 rows. The resize keeps 4 bytes per pixel and drops the rows below.
    image->height = static_cast<int>(std::lround(content.wanted_height * v.scale));
    image->pixels.resize(static_cast<std::size_t>(image->width) * image->height * 4);
    // For example, views/running-pearl-en-150.png. Any scale other than 1 is named 150.
    const std::string path = fmt::format("views/{}-{}-{}-{}.png", s.name, v.theme == Theme::Pearl ? "pearl" : "graphite",
                                         v.language == Language::French ? "fr" : "en", v.scale == 1 ? "100" : "150");
    auto written = write_png(path, *image);
    ASSERT_TRUE(written) << written.error().text;
  }
}

std::vector<Variant> variants() {
  std::vector<Variant> out;
  for (float scale : {1.0f, 1.5f})
    for (Theme theme : {Theme::Pearl, Theme::Graphite})
      for (Language language : {Language::English, Language::French}) out.push_back({scale, theme, language});
  return out;
}

// Test names such as PearlEnglish100, built from the same three fields.
INSTANTIATE_TEST_SUITE_P(ScalesThemesLanguages, WindowMatrix, ::testing::ValuesIn(variants()), [](const auto& info) {
  const Variant& v = info.param;
  return fmt::format("{}{}{}", v.theme == Theme::Pearl ? "Pearl" : "Graphite",
                     v.language == Language::French ? "French" : "English", v.scale == 1 ? "100" : "150");
});

}  // namespace
}  // namespace lwk::ui
