#pragma once

#include <vector>

#include "ui/context.h"
#include "ui/shape.h"

namespace lwk::ui {

// Adds shapes to the frame's paint list, clipped to a rectangle and faded by an opacity.
class Painter {
 public:
  Painter(Context& ctx, Rect clip) : ctx_(&ctx), clip_(clip) {}

  Context& ctx() const { return *ctx_; }
  Rect clip_rect() const { return clip_; }
  float pixels_per_point() const { return ctx_->pixels_per_point(); }
  Painter with_clip_rect(Rect clip) const;
  void set_opacity(float opacity) { opacity_ = opacity; }

  Mesh tessellate(const Shape& shape) const;
  void add(const Shape& shape) const { extend({shape}); }
  // One group of shapes, painted in order.
  void extend(const std::vector<Shape>& shapes) const;
  ShapeSlot reserve_slot() const { return ctx_->reserve_slot(clip_); }
  void fill_slot(ShapeSlot slot, const std::vector<Shape>& shapes) const;

 private:
  std::vector<Mesh> to_meshes(const std::vector<Shape>& shapes) const;

  Context* ctx_;
  Rect clip_;
  float opacity_ = 1;
};

}  // namespace lwk::ui
