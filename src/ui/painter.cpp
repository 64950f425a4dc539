/*
 * Tessellates shapes through the context's tessellator and fades each vertex colour by the
 * painter's opacity. The meshes then go to the context under the painter's clip rectangle. They
 * are either appended at once or placed into a slot reserved earlier, so they can be painted
 * beneath shapes added later.
 */
#include "ui/painter.h"

namespace lwk::ui {

Painter Painter::with_clip_rect(Rect clip) const {
  // The copy keeps the same context and opacity; only the clip changes.
  Painter p = *this;
  p.clip_ = clip;
  return p;
}

Mesh Painter::tessellate(const Shape& shape) const { return ctx_->tessellator().tessellate(shape); }

std::vector<Mesh> Painter::to_meshes(const std::vector<Shape>& shapes) const {
  std::vector<Mesh> meshes;
  meshes.reserve(shapes.size());
  for (const Shape& s : shapes) {
    Mesh m = tessellate(s);
    // At full opacity the per-vertex pass is skipped and colours stay as tessellated.
    if (opacity_ < 1)
      for (auto& v : m.vertices) v.color = scale(v.color, opacity_);
    meshes.push_back(std::move(m));
  }
  return meshes;
}

void Painter::extend(const std::vector<Shape>& shapes) const { ctx_->add_meshes(clip_, to_meshes(shapes)); }

void Painter::fill_slot(ShapeSlot slot, const std::vector<Shape>& shapes) const {
  ctx_->fill_slot(slot, clip_, to_meshes(shapes));
}

}  // namespace lwk::ui
