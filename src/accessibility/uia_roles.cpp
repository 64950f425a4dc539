/*
 * Maps the app's access roles onto UI Automation terms: a control type per role, the patterns each
 * record offers from the states it reports, and whether the keyboard can reach it.
 */
#include "accessibility/uia_roles.h"

namespace lwk::accessibility {

ControlType control_type(ui::Role role) {
  switch (role) {
    case ui::Role::Button: return ControlType::Button;
    case ui::Role::Switch:
    case ui::Role::CheckBox: return ControlType::CheckBox;
    case ui::Role::SelectableCell: return ControlType::RadioButton;
    case ui::Role::Label: return ControlType::Text;
    case ui::Role::Link: return ControlType::Hyperlink;
    case ui::Role::Group: return ControlType::Group;
    case ui::Role::Progress: return ControlType::ProgressBar;
  }
  // Reached only by a role value outside the listed cases, which then shows as plain text.
  return ControlType::Text;
}

// Each flag is decided on its own, so a record can offer several patterns; a link with a value
// offers both invoke and value.
Patterns patterns(const ui::AccessNode& node) {
  return {.invoke = node.role == ui::Role::Button || node.role == ui::Role::Link,
          .toggle = node.checked.has_value(),
          .selection_item = node.selected.has_value(),
          .value = !node.value.empty()};
}

bool keyboard_focusable(ui::Role role) {
  switch (role) {
    case ui::Role::Button:
    case ui::Role::Switch:
    case ui::Role::CheckBox:
    case ui::Role::SelectableCell:
    case ui::Role::Link: return true;
    case ui::Role::Label:
    case ui::Role::Group:
    case ui::Role::Progress: return false;
  }
  return false;
}

}  // namespace lwk::accessibility
