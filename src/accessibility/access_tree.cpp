/*
 * Builds a parent and child tree from a flat record list by bounds alone. Each record's parent is
 * the smallest enclosing Group, ties broken by list index, and records with no enclosing Group
 * hang under ROOT. Navigation, focus lookup and hit testing are linear scans over the stored
 * vectors. compare boils two frames down to a structure flag and a newly focused id. Screen
 * conversion scales by pixels_per_point and offsets by the client origin.
 */
#include "accessibility/access_tree.h"

#include <algorithm>

namespace lwk::accessibility {
namespace {

// A negative width or height counts as zero, so an inverted rectangle has area 0 rather than a
// positive product of two negatives.
float area(const ui::Rect& r) { return std::max(0.0f, r.width()) * std::max(0.0f, r.height()); }

// Edges count as inside, so a rectangle is inside itself; equal bounds are then settled by area
// and index in encloses.
bool inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Cards of equal bounds nest in reporting order, so that no two are each other's parent.
bool encloses(const std::vector<ui::AccessNode>& nodes, std::size_t outer, std::size_t inner) {
  if (outer == inner || nodes[outer].role != ui::Role::Group) return false;
  if (!inside(nodes[inner].bounds, nodes[outer].bounds)) return false;
  const float a = area(nodes[outer].bounds);
  const float b = area(nodes[inner].bounds);
  // Example: Groups with identical bounds at indices 2 and 5 give encloses(2, 5) true and
  // encloses(5, 2) false, so 5 sits under 2 and no cycle forms.
  return a > b || (a == b && outer < inner);
}

}  // namespace

ScreenRect to_screen(const ui::Rect& rect, const ScreenMapping& m) {
  // Example: origin (100, 50) and 2 pixels per point map a rectangle at left 10, top 5, 30 points
  // wide to screen left 120, top 60, width 60.
  return {m.origin_x + rect.left * m.pixels_per_point, m.origin_y + rect.top * m.pixels_per_point,
          rect.width() * m.pixels_per_point, rect.height() * m.pixels_per_point};
}

ui::Vec2 to_points(double screen_x, double screen_y, const ScreenMapping& m) {
  // The inverse of to_screen: screen pixel (120, 60) with that same mapping gives point (10, 5).
  return {static_cast<float>((screen_x - m.origin_x) / m.pixels_per_point),
          static_cast<float>((screen_y - m.origin_y) / m.pixels_per_point)};
}

AccessTree::AccessTree(std::vector<ui::AccessNode> nodes)
    : nodes_(std::move(nodes)), parent_(nodes_.size(), ROOT), children_(nodes_.size()) {
  // Every record is tested against every candidate Group, so building costs n squared enclosure
  // tests; parent_ starts at ROOT for each record.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    for (std::size_t g = 0; g < nodes_.size(); ++g) {
      // A candidate replaces the current parent only when it lies inside that parent, so the
      // smallest enclosing Group wins whatever order the Groups were reported in.
      if (!encloses(nodes_, g, i)) continue;
      // The innermost card: one that the current choice encloses.
      if (parent_[i] == ROOT || encloses(nodes_, parent_[i], g)) parent_[i] = g;
    }
  }
  // Lists are filled in ascending index, which keeps siblings in reporting order.
  for (std::size_t i = 0; i < nodes_.size(); ++i) (parent_[i] == ROOT ? top_ : children_[parent_[i]]).push_back(i);
}

std::optional<std::size_t> AccessTree::find(ui::Id id) const {
  // The first match wins, so a duplicated id resolves to its earliest record.
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == id) return i;
  return std::nullopt;
}

const std::vector<std::size_t>& AccessTree::children(std::size_t index) const {
  return index == ROOT ? top_ : children_[index];
}

std::optional<std::size_t> AccessTree::first_child(std::size_t index) const {
  const auto& c = children(index);
  if (c.empty()) return std::nullopt;
  return c.front();
}

std::optional<std::size_t> AccessTree::last_child(std::size_t index) const {
  const auto& c = children(index);
  if (c.empty()) return std::nullopt;
  return c.back();
}

std::optional<std::size_t> AccessTree::next_sibling(std::size_t index) const { return sibling(index, 1); }
std::optional<std::size_t> AccessTree::previous_sibling(std::size_t index) const { return sibling(index, -1); }

std::optional<std::size_t> AccessTree::sibling(std::size_t index, std::ptrdiff_t step) const {
  // The node is found in its parent's list and the step moves one place; stepping past either end
  // yields nullopt.
  const auto& c = children(parent_[index]);
  const auto it = std::find(c.begin(), c.end(), index);
  const std::ptrdiff_t at = (it - c.begin()) + step;
  if (at < 0 || at >= static_cast<std::ptrdiff_t>(c.size())) return std::nullopt;
  return c[static_cast<std::size_t>(at)];
}

std::optional<std::size_t> AccessTree::focused() const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].focused) return i;
  return std::nullopt;
}

std::optional<std::size_t> AccessTree::at(ui::Vec2 point) const {
  std::optional<std::size_t> best;
  // Ranks by the pair (is a Group, area): false sorts first, so any control beats any Group, and
  // the smaller area wins between equals. The strict comparison keeps the earlier record on a full
  // tie.
  const auto rank = [&](std::size_t i) { return std::pair(nodes_[i].role == ui::Role::Group, area(nodes_[i].bounds)); };
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i].bounds.contains(point)) continue;
    // A control before the card around it; the innermost of nested cards.
    if (!best || rank(i) < rank(*best)) best = i;
  }
  return best;
}

bool AccessTree::same_structure(const AccessTree& other) const {
  // Ids and roles are compared by position, so the same records reported in another order count as
  // a structure change.
  if (nodes_.size() != other.nodes_.size() || parent_ != other.parent_) return false;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id != other.nodes_[i].id || nodes_[i].role != other.nodes_[i].role) return false;
  return true;
}

TreeChange compare(const AccessTree& before, const AccessTree& after) {
  TreeChange change;
  change.structure = !after.same_structure(before);
  const auto was = before.focused();
  const auto now = after.focused();
  // Focus is reported only when some record is focused now and its id differs from the previously
  // focused one; losing focus altogether leaves focus empty.
  if (now && (!was || before.node(*was).id != after.node(*now).id)) change.focus = after.node(*now).id;
  return change;
}

}  // namespace lwk::accessibility
