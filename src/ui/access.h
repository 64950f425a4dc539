#pragma once

#include <optional>
#include <string>

#include "ui/geometry.h"
#include "ui/id.h"

namespace lwk::ui {

// Link: text that opens something; CheckBox: a box or chip that is ticked or not;
// Group: a card around other records (the ones its bounds contain); Progress: a track
// whose `value` is the percentage shown.
enum class Role { Button, Switch, SelectableCell, Label, CheckBox, Link, Group, Progress };

// What a widget tells screen readers about itself; collected once per frame.
struct AccessNode {
  Id id;
  Role role = Role::Label;
  std::string label;
  std::string value;              // what the control shows beside its label, when that is not the label
  std::optional<bool> checked;    // switches and check boxes
  std::optional<bool> selected;   // cells of a segmented control, day chips
  Rect bounds;
  bool enabled = true;
  bool focused = false;  // has the keyboard focus; set by the context when reported
};

}  // namespace lwk::ui
