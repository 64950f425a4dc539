#pragma once
// The three looks of the tray icon, drawn at run time from the application image reduced
// to 64 x 64: unchanged, faded grey while moves are off or waiting, and with a red dot
// while moves are blocked or the engine is stopped.

#include <array>

#include "tray/tray_view.h"
#include "ui/pixel_image.h"

namespace lwk {

inline constexpr std::uint32_t kTrayIconSize = 64;

// The application image at 64 x 64 in the given look; Badged draws the dot, any other
// look greys.
PixelImage draw_status_badge(TrayIconState look);

// The same on a picture of the caller's, changed in place.
void apply_status_look(PixelImage& image, TrayIconState look);

// Normal, greyed and badged, indexed by TrayIconState; made once, on first use, from any
// thread.
const std::array<PixelImage, 3>& tray_icon_set();

}  // namespace lwk
