#pragma once
// Where a frame's picture can differ from the frame's before it, so that a renderer that
// keeps its last picture draws anew only there. A countdown that ticks changes a few
// digits and a bar; drawing the whole window again for them costs a software rasteriser
// most of a frame's time.

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/color.h"
#include "ui/context.h"
#include "ui/geometry.h"

namespace lwk::ui {

// What every pixel depends on besides the meshes: when any of it changes, all of the
// picture is drawn anew.
struct Canvas {
  int width_px = 0;
  int height_px = 0;
  float pixels_per_point = 1;
  Color clear;
  std::uint64_t fonts_generation = 0;
  friend bool operator==(const Canvas&, const Canvas&) = default;
};

class FrameDamage {
 public:
  // The rectangle, in whole pixels, outside which `frame` paints what the frame given
  // before it painted; not positive when nothing changed. The whole canvas for the first
  // frame, after `forget`, and whenever the canvas changed.
  Rect update(const Canvas& canvas, const FrameOutput& frame);
  // The kept picture is gone (a new target, a lost device): the next frame is all new.
  void forget();

 private:
  struct Painted {
    std::uint64_t hash;
    Rect extent;  // the pixels the mesh can touch
  };
  std::optional<Canvas> canvas_;
  std::vector<Painted> painted_;
};

}  // namespace lwk::ui
