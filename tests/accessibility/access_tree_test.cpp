/*
 * Tests how AccessTree turns a flat list of records into a tree, in which a Group record becomes
 * the parent of the records whose bounds lie wholly inside it. It also covers sibling and child
 * navigation, hit tests by point, conversion to and from screen pixels, and what compare() reports
 * about structure and focus. Most cases start from sample_records() and edit copies of it, so the
 * indices used (1 the switch, 2 the check box, 3 and 4 the segments, 7 the button) follow that
 * list's order.
 */
#include "accessibility/access_tree.h"

#include <gtest/gtest.h>

#include "sample_records.h"

namespace lwk::accessibility {
namespace {

using namespace test;

// Builds a record whose id comes from its name, which is also its label; the fields between label
// and bounds stay empty, and bounds read left, top, right, bottom.
AccessNode record(std::string_view name, Role role, Rect bounds) {
  return {Id::from(name), role, std::string(name), {}, {}, {}, bounds};
}

// Labels of a node's children in the order children() yields them; ROOT stands for the window
// itself.
std::vector<std::string> labels(const AccessTree& tree, std::size_t parent) {
  std::vector<std::string> out;
  for (std::size_t i : tree.children(parent)) out.push_back(tree.node(i).label);
  return out;
}

TEST(AccessTree, CardsBecomeParentsOfWhatTheyContainInnermostFirstInReportingOrder) {
  const AccessTree tree({
      record("outer", Role::Group, {0, 0, 100, 100}),
      record("a", Role::Button, {10, 10, 20, 20}),
      record("b", Role::Label, {60, 60, 70, 70}),
      record("inner", Role::Group, {50, 50, 90, 90}),
      record("twin", Role::Group, {50, 50, 90, 90}),  // same bounds: nests in the earlier card
      record("free", Role::Link, {200, 0, 210, 10}),
      record("across", Role::Button, {95, 95, 105, 105}),  // not wholly inside any card
  });
  // b lies inside outer, inner and twin, so it goes to the innermost, twin; across reaches 105,
  // past outer's edge at 100, so it stays at the top level with free.
  EXPECT_EQ(labels(tree, AccessTree::ROOT), (std::vector<std::string>{"outer", "free", "across"}));
  EXPECT_EQ(labels(tree, *tree.find(Id::from("outer"))), (std::vector<std::string>{"a", "inner"}));
  EXPECT_EQ(labels(tree, *tree.find(Id::from("inner"))), (std::vector<std::string>{"twin"}));
  EXPECT_EQ(labels(tree, *tree.find(Id::from("twin"))), (std::vector<std::string>{"b"}));

  const std::size_t a = *tree.find(Id::from("a"));
  const std::size_t inner = *tree.find(Id::from("inner"));
  EXPECT_EQ(tree.next_sibling(a), std::optional(inner));
  EXPECT_EQ(tree.previous_sibling(inner), std::optional(a));
  EXPECT_EQ(tree.next_sibling(inner), std::nullopt);
  EXPECT_EQ(tree.previous_sibling(a), std::nullopt);
  EXPECT_EQ(tree.first_child(a), std::nullopt);
  // Children keep reporting order, so the last child of the window is the last top-level record.
  EXPECT_EQ(tree.last_child(AccessTree::ROOT), tree.find(Id::from("across")));
}

TEST(AccessTree, APointFindsTheControlBeforeTheCardsAroundIt) {
  const AccessTree tree(sample_records());
  const auto label_at = [&](ui::Vec2 p) {
    const auto i = tree.at(p);
    return i ? tree.node(*i).label : std::string("(window)");
  };
  // (820, 160) lies in both the switch (800..844 by 150..174) and the card, and the control wins;
  // (510, 400) lies only in the card; (10, 10) lies in no record, so at() gives nothing.
  EXPECT_EQ(label_at({820, 160}), "Active");
  EXPECT_EQ(label_at({510, 400}), "Settings");  // the card's own area
  EXPECT_EQ(tree.node(*tree.at({510, 400})).role, Role::Group);
  EXPECT_EQ(label_at({10, 10}), "(window)");
}

TEST(AccessTree, PointsAndRectanglesConvertBetweenPointsAndScreenPixels) {
  // Worked: left 100 + 10 * 1.5 = 115, top 50 + 20 * 1.5 = 80, width (30 - 10) * 1.5 = 30, height
  // (60 - 20) * 1.5 = 60; to_points undoes the offset and the scale.
  EXPECT_EQ(to_screen({10, 20, 30, 60}, SAMPLE_MAPPING), (ScreenRect{115, 80, 30, 60}));
  EXPECT_EQ(to_points(115, 80, SAMPLE_MAPPING), (ui::Vec2{10, 20}));
}

TEST(AccessTree, OnlyAddedRemovedOrMovedRecordsChangeTheStructure) {
  const AccessTree before(sample_records());
  struct Case {
    const char* what;
    void (*edit)(std::vector<AccessNode>&);
    bool structure;
  };
  // Label, state and a move that keeps a record under the same parent leave the structure alone; a
  // removal, an addition, a reordering, or a move that changes the parent (the check box leaving
  // the card) counts as structure.
  const Case cases[] = {
      {"nothing", [](auto&) {}, false},
      {"a state, a label and a rectangle",
       [](auto& r) {
         r[1].checked = false;
         r[1].label = "Actif";
         r[7].bounds = r[7].bounds.translate({0, 4});
       },
       false},
      {"a record removed", [](auto& r) { r.erase(r.begin() + 2); }, true},
      {"a record added", [](auto& r) { r.push_back(record("new", Role::Button, {0, 0, 1, 1})); }, true},
      {"two records swapped", [](auto& r) { std::swap(r[3], r[4]); }, true},
      {"a control moved out of its card", [](auto& r) { r[2].bounds = {10, 10, 20, 20}; }, true},
  };
  for (const Case& c : cases) {
    auto records = sample_records();
    c.edit(records);
    EXPECT_EQ(compare(before, AccessTree(records)).structure, c.structure) << c.what;
  }
}

TEST(AccessTree, FocusChangesOnlyWhenAnotherControlGainsIt) {
  auto records = sample_records();
  const AccessTree focused_active(records);
  EXPECT_EQ(compare(focused_active, focused_active).focus, std::nullopt);
  records[1].focused = false;
  const AccessTree nothing_focused(records);
  // Losing focus reports nothing, and only a gain names the control; at the next step the switch
  // is already unfocused, so MOVE_NOW is the one that gains it.
  EXPECT_EQ(compare(focused_active, nothing_focused).focus, std::nullopt);
  EXPECT_EQ(compare(nothing_focused, focused_active).focus, std::optional(ACTIVE));
  records[7].focused = true;
  EXPECT_EQ(compare(focused_active, AccessTree(records)).focus, std::optional(MOVE_NOW));
}

}  // namespace
}  // namespace lwk::accessibility
