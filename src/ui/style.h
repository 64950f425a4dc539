#pragma once

#include <optional>

#include "prefs/preferences.h"
#include "ui/context.h"
#include "ui/palette.h"

namespace lwk::ui {

// Replaces the context's fonts with the three embedded faces and their families:
// proportional and monospace use "regular"; "display" and "strong" fall back to it.
void install_fonts(Context& ctx);

// The toolkit's own style of a theme, from that theme's palette.
Visuals visuals_for(const Palette& palette);

// Sets the light and the dark style, dark as the fallback, and follows the system.
void install_theme_styles(Context& ctx);

// Pearl: light; Graphite: dark; no theme: the system's setting (dark when it gives none).
void apply_theme_preference(Context& ctx, std::optional<Theme> theme);

}  // namespace lwk::ui
