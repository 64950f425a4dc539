/*
 * Finds the pixel rectangle a renderer must redraw. `update` reduces each clipped mesh to a hash
 * and the pixels it can touch, then compares the list position by position with the one kept from
 * the previous call. A changed, added or dropped mesh damages both its old and its new extent. A
 * canvas change, the first call, or a call after `forget` damages the whole viewport.
 */
#include "ui/frame_damage.h"

#include <bit>
#include <cmath>

namespace lwk::ui {
namespace {

class Hasher {
 public:
  void add(std::uint64_t v) {
    // Each value is multiplied, mixed into the state and folded, so the order of calls matters:
    // the same values added in another order give another hash.
    h_ = (h_ ^ (v * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
    h_ ^= h_ >> 32;
  }
  // Hashes the bit pattern, so 0.0f and -0.0f count as different values.
  void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::uint64_t hash_of(const ClippedMesh& cm) {
  Hasher h;
  for (float f : {cm.clip.left, cm.clip.top, cm.clip.right, cm.clip.bottom}) h.add(f);
  h.add(static_cast<std::uint64_t>(cm.mesh.texture));
  h.add(static_cast<std::uint64_t>(cm.mesh.vertices.size()));
  for (const Vertex& v : cm.mesh.vertices) {
    h.add((static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.pos.x)) << 32) |
          std::bit_cast<std::uint32_t>(v.pos.y));
    h.add((static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.uv.x)) << 32) |
          std::bit_cast<std::uint32_t>(v.uv.y));
    h.add(static_cast<std::uint64_t>(v.color.r) << 24 | static_cast<std::uint64_t>(v.color.g) << 16 |
          static_cast<std::uint64_t>(v.color.b) << 8 | v.color.a);
  }
  for (std::uint32_t i : cm.mesh.indices) h.add(static_cast<std::uint64_t>(i));
  return h.value();
}

// Whole pixels, rounded outward, with a pixel to spare for the rasteriser's rounding.
Rect pixel_bounds(Rect r) {
  // For example, 10.3 to 20.7 becomes 9 to 22.
  return {std::floor(r.left) - 1, std::floor(r.top) - 1, std::ceil(r.right) + 1, std::ceil(r.bottom) + 1};
}

Rect extent_of(const ClippedMesh& cm, float ppp, Rect viewport) {
  // Without indices no triangle is drawn, so the mesh touches no pixel and adds nothing to the
  // damage even when its hash changes.
  if (cm.mesh.indices.empty()) return Rect::nothing();
  const Rect box = cm.mesh.bounds();
  // Clip and bounds are in points; times pixels per point they are in the viewport's pixels.
  const Rect clip{cm.clip.left * ppp, cm.clip.top * ppp, cm.clip.right * ppp, cm.clip.bottom * ppp};
  const Rect pixels{box.left * ppp, box.top * ppp, box.right * ppp, box.bottom * ppp};
  const Rect r = pixel_bounds(pixels).intersect(pixel_bounds(clip)).intersect(viewport);
  return r.is_positive() ? r : Rect::nothing();
}

}  // namespace

Rect FrameDamage::update(const Canvas& canvas, const FrameOutput& frame) {
  const Rect viewport{0, 0, static_cast<float>(canvas.width_px), static_cast<float>(canvas.height_px)};
  std::vector<Painted> painted;
  painted.reserve(frame.meshes.size());
  for (const ClippedMesh& cm : frame.meshes)
    painted.push_back({hash_of(cm), extent_of(cm, canvas.pixels_per_point, viewport)});

  Rect damage = Rect::nothing();
  if (canvas_ != canvas) {
    damage = viewport;
  } else {
    // A pixel outside the damage is covered, in the same order, by the same meshes as
    // before, so it comes out the same.
    const std::size_t n = std::max(painted.size(), painted_.size());
    for (std::size_t i = 0; i < n; ++i) {
      const bool was = i < painted_.size();
      const bool is = i < painted.size();
      if (was && is && painted_[i].hash == painted[i].hash) continue;
      if (was) damage = damage.union_with(painted_[i].extent);
      if (is) damage = damage.union_with(painted[i].extent);
    }
  }
  canvas_ = canvas;
  painted_ = std::move(painted);
  // When nothing changed the damage stays `nothing`, which is not positive.
  return damage.intersect(viewport);
}

void FrameDamage::forget() {
  canvas_.reset();
  painted_.clear();
}

}  // namespace lwk::ui
