#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/galley.h"

struct ImFont;
struct ImFontAtlas;

namespace lwk::ui {

struct FontFace {
  std::string name;
  std::span<const unsigned char> data;  // TrueType bytes that outlive the fonts
};

// Faces, and per family the faces to search in order for each character.
struct FontDefinitions {
  std::vector<FontFace> faces;
  std::map<FontFamily, std::vector<std::string>> families;
};

// Glyph images baked into one texture for every (family, size) in use at the current
// pixels per point. A size not baked yet is drawn scaled from the nearest baked one and
// baked on the next `prepare`, as is everything after a change of pixels per point.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  void set_definitions(FontDefinitions definitions);
  void set_pixels_per_point(float ppp);
  // Bakes what changed since the last call; true when the texture changed.
  bool prepare();

  std::shared_ptr<Galley> layout(std::string_view text, FontId font, Color color,
                                 float wrap_width = INFINITY, float letter_spacing = 0);
  float row_height(FontId font);
  // Whether the font's own faces (not the replacement glyph) have this character.
  bool has_glyph(FontId font, char32_t ch);

  // The texture: premultiplied RGBA, white where glyphs are opaque. Its pixels are made
  // on demand and dropped again once a renderer holds the texture: about 10 MB that a
  // window sitting in the tray would otherwise keep.
  int texture_width() const;
  int texture_height() const;
  const unsigned char* texture_pixels();
  void release_pixels();
  Vec2 white_uv() const;
  std::uint64_t generation() const { return generation_; }
  ImFontAtlas* atlas() const { return atlas_.get(); }

 private:
  struct Baked;
  const Baked* find(FontId font);
  std::string key_of(FontFamily family) const;
  float scale_of(const Baked& baked, FontId font) const;

  std::unique_ptr<ImFontAtlas> atlas_;
  FontDefinitions definitions_;
  float ppp_ = 1;
  float baked_ppp_ = 1;
  bool dirty_ = true;
  std::set<std::pair<FontFamily, float>> sizes_;
  // Sizes baked with the countdown's characters only, until a layout asks for another.
  std::set<std::pair<FontFamily, float>> countdown_only_;
  std::vector<std::unique_ptr<Baked>> baked_;
  std::uint64_t generation_ = 0;
};

}  // namespace lwk::ui
