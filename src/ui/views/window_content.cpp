/*
 * Lays out one frame of the main window from top to bottom: background, header, scrolled main
 * panel, footer, each in a child region that starts 12 points below the previous region's used
 * bottom. All views append to one action vector in drawing order, the main panel may set the
 * repaint delay, and the footer's bottom gives the height the window asks for.
 */
#include "ui/views/window_content.h"

#include <cmath>
#include <limits>

#include "ui/painters.h"
#include "ui/scroll_area.h"
#include "ui/views/footer_bar.h"
#include "ui/views/header_bar.h"
#include "ui/views/main_panel.h"

namespace lwk::ui {

WindowContent draw_window_content(Ui& root, const MainViewModel& model) {
  WindowContent out;
  const Rect R = root.region().max_rect();
  const Palette& p = root.palette();
  const Painter painter = root.painter();
  painter.add(window_background(painter, p, R));

  // The 10000-point height leaves the bottom open; only the used rectangle is read back.
  Ui header = root.child({R.left + 20, R.top + 20, R.right - 20, R.top + 20 + 10000}, {}, {8, 12});
  header_bar(header, model, out.actions);
  const float Hb = header.used_rect().bottom;

  Ui content = root.child({R.left, Hb + 12, R.right, Hb + 12 + 10000}, {}, root.region().item_spacing());
  float max_height = std::numeric_limits<float>::infinity();
  if (model.available_height)
    max_height = std::max(std::floor(*model.available_height) - std::ceil(Hb + 12 - R.top) - 12 - 44 - 20, 80.0f);
  const ScrollBarStyle bars{.bar_width = 6,
                            .outer_margin = 4,
                            .handle_rest = scale(p.text_muted, 0.6f),
                            .handle_hover = p.text_muted,
                            .handle_drag = p.text_secondary};
  // The scroll area's id must stay the same each frame so its scroll position persists.
  vertical_scroll_area(content, Id::from("main-scroll"), max_height, bars,
                       [&](Ui& panel) { main_panel(panel, model, out.actions, R, out.repaint_after); });
  const float Cb = content.used_rect().bottom;

  Ui footer = root.child({R.left + 20, Cb + 12, R.right - 20, Cb + 12 + 10000}, {}, root.region().item_spacing());
  footer_bar(footer, model.language, out.actions);
  const float Fb = footer.used_rect().bottom;

  out.wanted_height = std::ceil(Fb - R.top + 20);
  return out;
}

}  // namespace lwk::ui
