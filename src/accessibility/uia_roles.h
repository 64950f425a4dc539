#pragma once

#include "ui/access.h"

namespace lwk::accessibility {

// UI Automation control type ids (the Windows SDK's values).
enum class ControlType : int {
  Button = 50000,
  CheckBox = 50002,
  Hyperlink = 50005,
  ProgressBar = 50012,
  RadioButton = 50013,
  Text = 50020,
  Group = 50026,
};

// How a record shows to screen readers: switches are check boxes, the cells of a
// segmented control radio buttons, cards groups.
ControlType control_type(ui::Role role);

// The control patterns a record offers, from what it reports.
struct Patterns {
  bool invoke = false;          // buttons and links
  bool toggle = false;          // anything with an on state
  bool selection_item = false;  // anything with a selected state
  bool value = false;           // anything that shows a value beside its label
  friend bool operator==(const Patterns&, const Patterns&) = default;
};

Patterns patterns(const ui::AccessNode& node);

// Controls that the keyboard can reach (the ones that sense clicks).
bool keyboard_focusable(ui::Role role);

}  // namespace lwk::accessibility
