/*
 * Tests the theme rule and the font system. The rule takes a stated preference first, then the
 * system's dark setting, and falls back to dark. The registry value maps to dark mode, and both
 * palettes share the same selection visuals. The font tests check glyph coverage, the replacement
 * glyph for characters no face has, and glyphs baked on demand from the next frame. They also
 * check that the atlas reads the embedded faces in place, along with letter spacing, word
 * wrapping, rebaking when pixels per point change, and a premultiplied texture that can be
 * released and rebuilt with glyphs in the same places.
 */
#include "ui/style.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <map>
#include <set>
#include <string_view>

#include "ui/embedded_fonts.h"
#include "ui/system_theme.h"
#include "ui_fixture.h"

namespace lwk::ui {
namespace {

TEST(ThemeRule, PreferenceElseSystemElseDark) {
  struct Case {
    std::optional<Theme> preference;
    std::optional<bool> system_dark;
    const Palette* palette;
  };
  // A preference wins over the system setting. Without one the system decides, and with neither,
  // Graphite (dark) is used.
  const Case cases[] = {
      {Theme::Pearl, true, &PEARL},       {Theme::Graphite, false, &GRAPHITE}, {std::nullopt, false, &PEARL},
      {std::nullopt, true, &GRAPHITE},    {std::nullopt, std::nullopt, &GRAPHITE},
  };
  for (const Case& c : cases) {
    Context ctx;
    install_theme_styles(ctx);
    apply_theme_preference(ctx, c.preference);
    ctx.set_system_dark(c.system_dark);  // as the window layer reports it
    // Compares addresses: palette_for returns one of the PEARL or GRAPHITE objects themselves.
    EXPECT_EQ(&palette_for(ctx.dark_mode()), c.palette);
    EXPECT_EQ(ctx.style().dark, c.palette->dark);
    EXPECT_EQ(ctx.style().panel_fill, c.palette->background);
  }
}

TEST(ThemeRule, AppsUseLightThemeZeroMeansDark) {
  // A value of 0 means dark; no value gives no answer, leaving the rule to its fallback.
  EXPECT_EQ(dark_from_apps_use_light_theme(0u), true);
  EXPECT_EQ(dark_from_apps_use_light_theme(1u), false);
  EXPECT_EQ(dark_from_apps_use_light_theme(std::nullopt), std::nullopt);
}

TEST(ThemeStyles, SelectionIsTheAccentAtOpacity89UnderAFocusOutline) {
  Context ctx;
  install_theme_styles(ctx);
  for (bool dark : {false, true}) {
    const Visuals& v = ctx.style_of(dark);
    // The same fill for both palettes, while the stroke follows each palette's focus colour.
    EXPECT_EQ(v.selection_fill, (Color{24, 36, 75, 89}));
    EXPECT_EQ(v.selection_stroke, palette_for(dark).focus);
    EXPECT_EQ(v.selection_stroke_width, 1.5f);
    EXPECT_EQ(v.animation_time, 0.0f);
  }
}

using FontTest = UiFixture;

TEST_F(FontTest, EveryFamilyCoversLatin1AndTheTypographicMarks) {
  // No-break space, en dash, em dash, ellipsis and both guillemets, followed by printable ASCII
  // and 0xA1..0xFF.
  std::vector<char32_t> needed = {0x00A0, 0x2013, 0x2014, 0x2026, 0x00AB, 0x00BB};
  for (char32_t c = 0x20; c < 0x7F; ++c) needed.push_back(c);
  for (char32_t c = 0xA1; c <= 0xFF; ++c) needed.push_back(c);
  for (FontFamily f : {FontFamily::Proportional, FontFamily::Monospace, FontFamily::Display, FontFamily::Strong})
    for (char32_t c : needed) EXPECT_TRUE(ctx.fonts().has_glyph({14, f}, c)) << static_cast<int>(f) << " U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(FontTest, CharacterThatNoFaceHasIsDrawnAsTheReplacementGlyph) {
  // A CJK ideograph, present in no face.
  EXPECT_FALSE(ctx.fonts().has_glyph({14, FontFamily::Display}, U'\u4e00'));
  auto g = ctx.fonts().layout("\u4e00", {14, FontFamily::Display}, {});
  ASSERT_EQ(g->rows.size(), 1u);
  ASSERT_EQ(g->rows[0].glyphs.size(), 1u);
  // A positive advance shows that something was laid out in its place.
  EXPECT_GT(g->rows[0].glyphs[0].advance, 0);
}

TEST_F(FontTest, CountdownSizesHaveDigitsAtOnceAndAnyOtherCharacterFromTheNextFrame) {
  for (float size : {68.0f, 76.0f}) {
    const FontId font{size, FontFamily::Display};
    // Digits, colon and space must be there before any frame.
    for (char32_t c : std::u32string_view(U"0123456789: ")) EXPECT_TRUE(ctx.fonts().has_glyph(font, c)) << size;
    ctx.begin_frame({});
    // Laying out "Stop" requests its letters, which are baked in time for the next frame.
    ctx.fonts().layout("Stop", font, {});
    ctx.end_frame();
    ctx.begin_frame({});
    // "0" is checked again so the rebake keeps what was there before.
    for (char32_t c : std::u32string_view(U"Stop0"))
      EXPECT_TRUE(ctx.fonts().has_glyph(font, c)) << size << " U+" << std::hex << unsigned(c);
    ctx.end_frame();
  }
}

TEST_F(FontTest, TheAtlasReadsTheFacesInPlace) {
  // One copy of a face per baked size would hold megabytes for the whole run.
  const std::set<const void*> faces = {font_regular_ttf().data(), font_strong_ttf().data(),
                                       font_display_ttf().data()};
  ctx.fonts().prepare();
  const ImFontAtlas& atlas = *ctx.fonts().atlas();
  ASSERT_GT(atlas.ConfigData.Size, 0);
  // Each config must point at one of the embedded buffers, not at a copy.
  for (const ImFontConfig& config : atlas.ConfigData) EXPECT_TRUE(faces.contains(config.FontData));
}

TEST_F(FontTest, LetterSpacingWidensEveryGapButNotTheEnd) {
  auto plain = ctx.fonts().layout("ACTIVE", {11, FontFamily::Strong}, {});
  auto tracked = ctx.fonts().layout("ACTIVE", {11, FontFamily::Strong}, {}, INFINITY, 0.9f);
  // Six letters have five gaps, so the text grows by 5 × 0.9 = 4.5 and nothing is added after the
  // last letter.
  EXPECT_NEAR(tracked->size.x - plain->size.x, 5 * 0.9f, 1e-4);
}

TEST_F(FontTest, WrappedTextBreaksBetweenWordsWithinTheWidth) {
  const std::string text = "The pointer moves a few pixels out and back along a short curved path.";
  auto g = ctx.fonts().layout(text, {13.5f, FontFamily::Proportional}, {}, 150);
  ASSERT_GT(g->rows.size(), 1u);
  std::string joined;
  for (const Row& row : g->rows) {
    EXPECT_LE(row.width, 150.0f);
    for (const Glyph& glyph : row.glyphs) joined += static_cast<char>(glyph.ch);
  }
  // The rows rejoined must equal the input, so wrapping neither drops nor adds characters.
  EXPECT_EQ(joined, text);
  // Total height is the row height times the number of rows.
  EXPECT_EQ(g->size.y, g->row_height * static_cast<float>(g->rows.size()));
}

TEST_F(FontTest, GlyphsAreBakedAgainWhenPixelsPerPointChange) {
  FrameInput in;
  ctx.begin_frame(in);
  ctx.end_frame();
  const auto generation = ctx.fonts().generation();
  const float width = ctx.fonts().layout("Lullwick", {14, FontFamily::Strong}, {})->size.x;
  in.pixels_per_point = 1.5f;
  ctx.begin_frame(in);
  ctx.end_frame();
  // Changing pixels per point must move the generation.
  EXPECT_NE(ctx.fonts().generation(), generation);
  // Sizes stay in points: only the sharpness changes.
  EXPECT_NEAR(ctx.fonts().layout("Lullwick", {14, FontFamily::Strong}, {})->size.x, width, 1.5f);
}

TEST_F(FontTest, GlyphPixelsAreMadeOnDemandPremultipliedAndInTheSamePlaces) {
  FrameInput in;
  ctx.begin_frame(in);
  const auto before = ctx.fonts().layout("Lullwick 2:11", {14, FontFamily::Strong}, {});
  ctx.end_frame();
  Fonts& fonts = ctx.fonts();
  const unsigned char* pixels = fonts.texture_pixels();
  ASSERT_NE(pixels, nullptr);
  int inked = 0;
  for (int i = 0; i < fonts.texture_width() * fonts.texture_height(); ++i) {
    const unsigned char* p = pixels + 4 * i;
    // Premultiplied white means each colour channel equals alpha.
    ASSERT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]) << "pixel " << i << " is not premultiplied white";
    inked += p[3] > 0;
  }
  EXPECT_GT(inked, 1000);
  // Releasing frees the pixels; the next texture_pixels() call makes them again.
  fonts.release_pixels();
  ASSERT_NE(fonts.texture_pixels(), nullptr);  // made again
  // The texture made anew puts every glyph where the layouts made before it look. The
  // text is reversed, so that no layout kept from before can answer.
  const auto after = fonts.layout("11:2 kciwlluL", {14, FontFamily::Strong}, {});
  std::map<char32_t, std::pair<Vec2, Vec2>> uv_before;
  // Repeated characters such as 'l' and '1' map to the same glyph, so one entry per character
  // suffices.
  for (const Glyph& g : before->rows[0].glyphs) uv_before[g.ch] = {g.uv_min, g.uv_max};
  ASSERT_EQ(after->rows[0].glyphs.size(), before->rows[0].glyphs.size());
  for (const Glyph& g : after->rows[0].glyphs) {
    EXPECT_EQ(g.uv_min, uv_before[g.ch].first) << static_cast<char>(g.ch);
    EXPECT_EQ(g.uv_max, uv_before[g.ch].second) << static_cast<char>(g.ch);
  }
}

}  // namespace
}  // namespace lwk::ui
