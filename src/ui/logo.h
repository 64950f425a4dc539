#pragma once

#include <memory>

#include "ui/context.h"
#include "ui/pixel_image.h"

namespace lwk::ui {

// The maker's logo, decoded on first use and kept; null when it cannot be decoded.
const PixelImage* logo_image();

// The header's website button: the maker's name in "strong" at 13 beside the logo.
float website_button_width(Context& ctx);

struct PlacedGalley {
  std::shared_ptr<Galley> galley;
  Vec2 pos;
};
PlacedGalley website_label_layout(Context& ctx, Rect button);

}  // namespace lwk::ui
