#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ui/access.h"

namespace lwk::accessibility {

// Where the window's client area lies on the screen: its top-left corner in screen
// pixels and the pixels of one point.
struct ScreenMapping {
  double origin_x = 0;
  double origin_y = 0;
  double pixels_per_point = 1;
};

// A rectangle in screen pixels, as screen readers take it.
struct ScreenRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

ScreenRect to_screen(const ui::Rect& rect, const ScreenMapping& mapping);
ui::Vec2 to_points(double screen_x, double screen_y, const ScreenMapping& mapping);

// One frame's accessibility records as a tree under the window. The widgets report a
// flat list in drawing order; a card (`Role::Group`) becomes the parent of the records
// its bounds contain, the smallest such card when cards nest. Siblings keep the order
// in which they were reported.
class AccessTree {
 public:
  static constexpr std::size_t ROOT = static_cast<std::size_t>(-1);

  AccessTree() = default;
  explicit AccessTree(std::vector<ui::AccessNode> nodes);

  const std::vector<ui::AccessNode>& nodes() const { return nodes_; }
  const ui::AccessNode& node(std::size_t index) const { return nodes_[index]; }
  std::optional<std::size_t> find(ui::Id id) const;

  std::size_t parent(std::size_t index) const { return parent_[index]; }
  // The children of a node, or of the window for ROOT.
  const std::vector<std::size_t>& children(std::size_t index) const;
  std::optional<std::size_t> first_child(std::size_t index) const;
  std::optional<std::size_t> last_child(std::size_t index) const;
  std::optional<std::size_t> next_sibling(std::size_t index) const;
  std::optional<std::size_t> previous_sibling(std::size_t index) const;

  std::optional<std::size_t> focused() const;
  // The innermost record under a point (in points): a control before the card around it.
  std::optional<std::size_t> at(ui::Vec2 point) const;

  // Same records under the same parents in the same order: a client's view of the
  // tree's shape is still right. Names, states and rectangles may differ.
  bool same_structure(const AccessTree& other) const;

 private:
  std::optional<std::size_t> sibling(std::size_t index, std::ptrdiff_t step) const;

  std::vector<ui::AccessNode> nodes_;
  std::vector<std::size_t> parent_;
  std::vector<std::vector<std::size_t>> children_;  // of each node
  std::vector<std::size_t> top_;                    // children of the window
};

// What changed between two published frames, for the events that clients listen to.
struct TreeChange {
  bool structure = false;
  std::optional<ui::Id> focus;  // the control that gained the keyboard focus
};

TreeChange compare(const AccessTree& before, const AccessTree& after);

}  // namespace lwk::accessibility
