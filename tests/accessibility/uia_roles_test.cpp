/*
 * Checks, one record per row, the control type a role maps to, the patterns patterns() offers
 * given the record's role and state, and whether the role takes keyboard focus.
 */
#include "accessibility/uia_roles.h"

#include <gtest/gtest.h>

namespace lwk::accessibility {
namespace {

using ui::Role;

TEST(UiaRoles, EachRecordShowsAsItsControlTypeWithThePatternsItsStateAllows) {
  struct Case {
    ui::AccessNode node;
    ControlType type;
    Patterns patterns;
    bool focusable;
  };
  // Patterns depend on state as well as role: the check box that is both checked and selected
  // offers both toggle and selection item, and a label or progress bar offers a value only when it
  // has one. Flags left unnamed stay false.
  const Case cases[] = {
      {{{}, Role::Button, "Move now"}, ControlType::Button, {.invoke = true}, true},
      {{{}, Role::Link, "Quorvane website"}, ControlType::Hyperlink, {.invoke = true}, true},
      {{{}, Role::Switch, "Active", {}, false}, ControlType::CheckBox, {.toggle = true}, true},
      {{{}, Role::CheckBox, "Monday", {}, true, true}, ControlType::CheckBox, {.toggle = true, .selection_item = true},
       true},
      {{{}, Role::SelectableCell, "English", {}, {}, false}, ControlType::RadioButton, {.selection_item = true}, true},
      {{{}, Role::Label, "Start", "08:00"}, ControlType::Text, {.value = true}, false},
      {{{}, Role::Label, "Settings"}, ControlType::Text, {}, false},
      {{{}, Role::Group, "Settings"}, ControlType::Group, {}, false},
      {{{}, Role::Progress, "Next move", "40"}, ControlType::ProgressBar, {.value = true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(control_type(c.node.role), c.type) << c.node.label;
    EXPECT_EQ(patterns(c.node), c.patterns) << c.node.label;
    EXPECT_EQ(keyboard_focusable(c.node.role), c.focusable) << c.node.label;
  }
}

}  // namespace
}  // namespace lwk::accessibility
