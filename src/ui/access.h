#pragma once

#include <optional>
#include <string>

#include "ui/geometry.h"
#include "ui/id.h"

namespace lwk::ui {

enum class Role { Button, Switch, SelectableCell, Label, CheckBox, Link, ProgressBar };

// What a widget tells screen readers about itself; collected once per frame.
struct AccessNode {
  Id id;
  Role role = Role::Label;
  std::string label;
  std::string value;
  std::optional<bool> checked;   // switches
  std::optional<bool> selected;  // cells of a segmented control
  Rect bounds;
  std::optional<double> range_value;  // progress indicators, 0 to 100
};

}  // namespace lwk::ui
