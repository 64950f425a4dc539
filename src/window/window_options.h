#pragma once
// How the main window is created. Sizes and positions are in points (logical pixels):
// the layer multiplies them by the window's pixels per point.

#include <optional>
#include <string>

#include "ui/geometry.h"
#include "ui/pixel_image.h"

namespace lwk::window {

enum class Renderer {
  HardwareElseWarp,  // a GPU device, else the software rasteriser
  Warp,              // always the software rasteriser
};

struct WindowOptions {
  std::string title;
  std::string app_id;  // the window's AppUserModelID; empty leaves the system's choice
  ui::Vec2 inner_size{800, 600};
  bool resizable = true;
  bool maximize_button = true;
  std::optional<PixelImage> icon;  // straight RGBA; the title bar and task bar icon
  std::optional<ui::Vec2> outer_position;  // absent: the system places the window
  bool visible = true;
  Renderer renderer = Renderer::HardwareElseWarp;
};

}  // namespace lwk::window
