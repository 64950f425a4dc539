/*
 * Appends one mesh onto another and measures the box around a mesh's vertices.
 */
#include "ui/mesh.h"

namespace lwk::ui {

void Mesh::append(const Mesh& other) {
  // Indices of `other` count from its own first vertex, so each one is offset by the old vertex
  // count. With 4 existing vertices, index 0 becomes 4.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (auto i : other.indices) indices.push_back(base + i);
}

Rect Mesh::bounds() const {
  Rect box = Rect::nothing();
  // Each vertex joins the box as a zero-size rectangle.
  for (const Vertex& v : vertices) box = box.union_with({v.pos.x, v.pos.y, v.pos.x, v.pos.y});
  return box;
}

}  // namespace lwk::ui
