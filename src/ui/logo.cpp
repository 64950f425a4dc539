/*
 * Supplies the embedded maker logo and the layout of the header's website button label. The logo
 * is decoded once into a function-local static. A decode failure is logged that one time and
 * yields null on every later call. The button's width and its label position both lay out the same
 * name in the same font, so they agree.
 */
#include "ui/logo.h"

#include <cmath>
#include <optional>

#include "log/log.h"
#include "ui/app_image.h"

namespace lwk::ui {
namespace {

constexpr const char* MAKER = "Quorvane";
const FontId LABEL_FONT{13, FontFamily::Strong};

}  // namespace

const PixelImage* logo_image() {
  // A function-local static is initialised once, on the first call, so decoding and any warning
  // happen only then.
  static const std::optional<PixelImage> logo = []() -> std::optional<PixelImage> {
    auto decoded = decode_png(logo_png());
    if (!decoded) {
      log::warn("Lullwick::ui::widgets", "embedded Quorvane logo unreadable ({})", decoded.error().text);
      return std::nullopt;
    }
    return std::move(*decoded);
  }();
  return logo ? &*logo : nullptr;
}

float website_button_width(Context& ctx) {
  // 9 left margin, 24 logo, 6 gap, 13 right margin.
  return std::ceil(ctx.fonts().layout(MAKER, LABEL_FONT, {})->size.x + 52);
}

PlacedGalley website_label_layout(Context& ctx, Rect button) {
  auto galley = ctx.fonts().layout(MAKER, LABEL_FONT, Color{255, 255, 255, 255});
  // The offset of 39 is the 9 margin, 24 logo and 6 gap counted in the width. The label is centred
  // vertically on the button.
  return {galley, {button.left + 39, button.center().y - 0.5f * galley->size.y}};
}

}  // namespace lwk::ui
