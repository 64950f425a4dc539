#pragma once

#include "ui/geometry.h"
#include "ui/id.h"

namespace lwk::ui {

// Drag: pressed and held like Click, but no keyboard focus and no click of its own.
enum class Sense { Hover, Click, Drag };

// What the pointer, the keyboard and accessibility did to one widget in this frame.
struct Response {
  Id id;
  Rect rect;
  Sense sense = Sense::Hover;
  bool hovered = false;    // the pointer is over it
  bool held = false;       // the primary button went down on it and is still down
  bool clicked = false;    // pointer click, Space or Enter with focus, or an accessibility action
  bool has_focus = false;  // keyboard focus
};

}  // namespace lwk::ui
