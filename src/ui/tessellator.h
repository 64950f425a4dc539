#pragma once

#include <memory>

#include "ui/shape.h"

namespace lwk::ui {

struct TessellationOptions {
  bool feathering = true;
  float feathering_px = 1.0f;  // width of the anti-aliased fringe in physical pixels
};

// Turns shapes into coloured meshes with the toolkit's anti-aliased tessellation. Edges
// get a fringe whose coverage is carried in the (premultiplied) vertex colour; a blurred
// rectangle gets a fringe as wide as its blur.
class Tessellator {
 public:
  Tessellator(float pixels_per_point, TessellationOptions options, Vec2 white_uv);
  ~Tessellator();
  Tessellator(const Tessellator&) = delete;
  Tessellator& operator=(const Tessellator&) = delete;

  Mesh tessellate(const Shape& shape);
  float pixels_per_point() const { return ppp_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float ppp_;
};

}  // namespace lwk::ui
