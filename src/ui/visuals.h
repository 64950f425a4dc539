#pragma once

#include "ui/color.h"
#include "ui/geometry.h"

namespace lwk::ui {

enum class ThemePreference { Light, Dark, System };

// The toolkit's own style for what it draws by itself (panels, separators, selections);
// one for the light and one for the dark theme.
struct Visuals {
  bool dark = false;
  Color panel_fill;
  Color window_fill;
  Color extreme_bg;  // recessed areas such as text entry
  Color override_text_color;
  float noninteractive_stroke_width = 1;
  Color noninteractive_stroke;
  float selection_stroke_width = 1;
  Color selection_stroke;
  Color selection_fill;
  Vec2 item_spacing{8, 3};
  float animation_time = 1.0f / 12;
};

}  // namespace lwk::ui
