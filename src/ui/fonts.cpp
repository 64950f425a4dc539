#include "ui/fonts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <tuple>

namespace lwk::ui {
namespace {

// Latin-1 with the no-break space and « », the dashes and the ellipsis, and the
// replacement character where a face has one.
const ImWchar GLYPH_RANGES[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2026, 0x2026, 0xFFFD, 0xFFFD, 0};
// What a countdown shows. Its two large sizes would otherwise take most of the texture.
const ImWchar COUNTDOWN_RANGES[] = {0x0020, 0x0020, 0x0030, 0x003A, 0xFFFD, 0xFFFD, 0};
const std::pair<FontFamily, float> COUNTDOWN_SIZES[] = {{FontFamily::Display, 68}, {FontFamily::Display, 76}};

bool in_ranges(const ImWchar* ranges, unsigned int c) {
  for (; ranges[0] != 0; ranges += 2)
    if (c >= ranges[0] && c <= ranges[1]) return true;
  return false;
}

// Sizes the views use, baked from the start so that the first frame is sharp.
const std::pair<FontFamily, float> INITIAL_SIZES[] = {
    {FontFamily::Proportional, 12.5f}, {FontFamily::Proportional, 13}, {FontFamily::Proportional, 13.5f},
    {FontFamily::Proportional, 14},    {FontFamily::Strong, 11},       {FontFamily::Strong, 12.5f},
    {FontFamily::Strong, 13},          {FontFamily::Strong, 13.5f},    {FontFamily::Strong, 14},
    {FontFamily::Strong, 15},          {FontFamily::Display, 18},      {FontFamily::Display, 25},
    {FontFamily::Display, 40},         {FontFamily::Display, 68},      {FontFamily::Display, 76},
};

}  // namespace

struct Fonts::Baked {
  FontFamily family;
  float size;
  ImFont* font;
};

Fonts::Fonts() : atlas_(std::make_unique<ImFontAtlas>()) {
  for (auto s : INITIAL_SIZES) sizes_.insert(s);
  for (auto s : COUNTDOWN_SIZES) countdown_only_.insert(s);
}

Fonts::~Fonts() = default;

void Fonts::set_definitions(FontDefinitions definitions) {
  definitions_ = std::move(definitions);
  dirty_ = true;
}

void Fonts::set_pixels_per_point(float ppp) {
  if (ppp > 0 && ppp != ppp_) {
    ppp_ = ppp;
    dirty_ = true;
  }
}

std::string Fonts::key_of(FontFamily family) const {
  std::string key;
  auto it = definitions_.families.find(family);
  if (it != definitions_.families.end())
    for (const auto& face : it->second) key += face + "\n";
  return key;
}

bool Fonts::prepare() {
  if (!dirty_ && !baked_.empty()) return false;
  atlas_->Clear();
  baked_.clear();
  atlas_->Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;

  // Families with the same faces share their baked glyphs.
  std::map<std::tuple<std::string, float, bool>, ImFont*> by_faces;
  for (auto [family, size] : sizes_) {
    auto names = definitions_.families.find(family);
    if (names == definitions_.families.end() || names->second.empty()) continue;
    const bool countdown_only = countdown_only_.contains({family, size});
    auto& shared = by_faces[{key_of(family), size, countdown_only}];
    if (!shared) {
      for (std::size_t i = 0; i < names->second.size(); ++i) {
        const FontFace* face = nullptr;
        for (const auto& f : definitions_.faces)
          if (f.name == names->second[i]) face = &f;
        if (!face) continue;
        ImFontConfig config;
        // Said to be the atlas's, the faces are not copied (a copy per size: megabytes);
        // taken back at once, they are never freed by it either.
        config.FontDataOwnedByAtlas = true;
        config.MergeMode = shared != nullptr;
        config.OversampleH = 2;
        config.OversampleV = 1;
        ImFont* font = atlas_->AddFontFromMemoryTTF(
            const_cast<unsigned char*>(face->data.data()), static_cast<int>(face->data.size()),
            size * ppp_, &config, countdown_only ? COUNTDOWN_RANGES : GLYPH_RANGES);
        atlas_->ConfigData.back().FontDataOwnedByAtlas = false;
        if (!shared) shared = font;
      }
    }
    if (shared) baked_.push_back(std::make_unique<Baked>(Baked{family, size, shared}));
  }
  if (baked_.empty()) {
    // Only without any faces: the toolkit's own font keeps text measurable.
    ImFont* font = atlas_->AddFontDefault();
    baked_.push_back(std::make_unique<Baked>(Baked{FontFamily::Proportional, font->FontSize / ppp_, font}));
  }
  baked_ppp_ = ppp_;
  atlas_->Build();
  // Layout needs only the glyphs' measures; the pixels are made again when a renderer
  // asks for them, so that a window that never shows holds none.
  atlas_->ClearTexData();
  dirty_ = false;
  ++generation_;
  return true;
}

const Fonts::Baked* Fonts::find(FontId font) {
  if (!sizes_.contains({font.family, font.size})) {
    sizes_.insert({font.family, font.size});
    dirty_ = true;
  }
  if (baked_.empty()) prepare();
  for (FontFamily family : {font.family, FontFamily::Proportional}) {
    const Baked* best = nullptr;
    for (const auto& b : baked_) {
      if (b->family != family) continue;
      if (!best || std::abs(b->size - font.size) < std::abs(best->size - font.size)) best = b.get();
    }
    if (best) return best;
  }
  return baked_.front().get();
}

float Fonts::scale_of(const Baked& b, FontId font) const { return font.size / (b.size * baked_ppp_); }

float Fonts::row_height(FontId font) {
  const Baked* b = find(font);
  return b->font->FontSize * scale_of(*b, font);
}

bool Fonts::has_glyph(FontId font, char32_t ch) {
  const Baked* b = find(font);
  return b->font->FindGlyphNoFallback(static_cast<ImWchar>(ch)) != nullptr;
}

std::shared_ptr<Galley> Fonts::layout(std::string_view text, FontId font, Color color, float wrap_width,
                                      float letter_spacing) {
  const Baked* b = find(font);
  const ImFont* f = b->font;
  const float scale = scale_of(*b, font);

  // Not make_shared: its deleter lookup compares type_info, which the MinGW C++23
  // library defines twice.
  std::shared_ptr<Galley> g(new Galley());
  g->font = font;
  g->color = color;
  g->text = std::string(text);
  g->row_height = f->FontSize * scale;
  g->ascent = f->Ascent * scale;
  g->rows.emplace_back();

  bool countdown_only = countdown_only_.contains({font.family, font.size});
  const char* s = text.data();
  const char* end = text.data() + text.size();
  std::size_t last_space = 0;  // index in the current row after the last space, 0: none
  while (s < end) {
    unsigned int c = 0;
    s += ImTextCharFromUtf8(&c, s, end);
    if (c == 0) break;
    Row* row = &g->rows.back();
    if (c == '\n') {
      g->rows.emplace_back();
      last_space = 0;
      continue;
    }
    if (countdown_only && in_ranges(GLYPH_RANGES, c) && !in_ranges(COUNTDOWN_RANGES, c)) {
      // Drawn with the replacement glyph for now, and baked with every character next time.
      countdown_only = false;
      countdown_only_.erase({font.family, font.size});
      dirty_ = true;
    }
    const ImFontGlyph* glyph = f->FindGlyph(static_cast<ImWchar>(c));
    if (!glyph) continue;
    const float x = row->glyphs.empty() ? 0 : row->glyphs.back().x + row->glyphs.back().advance;
    Glyph out{static_cast<char32_t>(c), x, glyph->AdvanceX * scale + letter_spacing, {}, {}, {}};
    if (glyph->Visible) {
      out.ink = {x + glyph->X0 * scale, glyph->Y0 * scale, x + glyph->X1 * scale, glyph->Y1 * scale};
      out.uv_min = {glyph->U0, glyph->V0};
      out.uv_max = {glyph->U1, glyph->V1};
    }
    const bool overflows = x + glyph->AdvanceX * scale > wrap_width && !row->glyphs.empty() && c != ' ';
    if (overflows) {
      Row next;
      if (last_space > 0 && last_space < row->glyphs.size()) {
        next.glyphs.assign(row->glyphs.begin() + static_cast<std::ptrdiff_t>(last_space), row->glyphs.end());
        row->glyphs.resize(last_space);
        const float shift = next.glyphs.front().x;
        for (auto& moved : next.glyphs) {
          moved.x -= shift;
          moved.ink = moved.ink.translate({-shift, 0});
        }
      }
      g->rows.push_back(std::move(next));
      row = &g->rows.back();
      last_space = 0;
      const float nx = row->glyphs.empty() ? 0 : row->glyphs.back().x + row->glyphs.back().advance;
      out.ink = out.ink.translate({nx - out.x, 0});
      out.x = nx;
    }
    row->glyphs.push_back(out);
    if (c == ' ') last_space = row->glyphs.size();
  }

  float width = 0;
  for (std::size_t i = 0; i < g->rows.size(); ++i) {
    Row& row = g->rows[i];
    row.top = static_cast<float>(i) * g->row_height;
    row.height = g->row_height;
    for (auto& glyph : row.glyphs) glyph.ink = glyph.ink.translate({0, row.top});
    // Trailing spaces of a wrapped row and the spacing after the last glyph take no room.
    std::size_t n = row.glyphs.size();
    while (n > 0 && row.glyphs[n - 1].ch == ' ' && i + 1 < g->rows.size()) --n;
    row.width = n == 0 ? 0 : row.glyphs[n - 1].x + row.glyphs[n - 1].advance - letter_spacing;
    width = std::max(width, row.width);
  }
  g->size = {width, g->row_height * static_cast<float>(g->rows.size())};
  return g;
}

int Fonts::texture_width() const { return atlas_->TexWidth; }
int Fonts::texture_height() const { return atlas_->TexHeight; }
const unsigned char* Fonts::texture_pixels() {
  if (!atlas_->TexPixelsRGBA32) {
    // The same faces and sizes as baked: every glyph lands where the layouts expect it.
    atlas_->Build();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
    // The renderer blends premultiplied colours: the glyph coverage goes into every channel.
    for (int i = 0; i < w * h; ++i) {
      unsigned char* p = pixels + 4 * i;
      p[0] = p[1] = p[2] = p[3];
    }
  }
  return reinterpret_cast<const unsigned char*>(atlas_->TexPixelsRGBA32);
}
void Fonts::release_pixels() { atlas_->ClearTexData(); }
Vec2 Fonts::white_uv() const { return {atlas_->TexUvWhitePixel.x, atlas_->TexUvWhitePixel.y}; }

}  // namespace lwk::ui
