#include "ui/mesh.h"

namespace lwk::ui {

void Mesh::append(const Mesh& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (auto i : other.indices) indices.push_back(base + i);
}

}  // namespace lwk::ui
