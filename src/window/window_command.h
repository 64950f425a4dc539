#pragma once
// What any thread may ask of the main window. Commands queue up in the window handle and
// are carried out on the main thread before the next frame (or right after the frame in
// which the main thread sent them), in the order in which they were sent.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/geometry.h"

namespace lwk::window {

struct WindowCommand {
  enum class Kind : std::uint8_t {
    Visible,         // show or hide (`flag`)
    InnerSize,       // client area, in points (`value`)
    OuterPosition,   // top-left corner of the frame, in points (`value`)
    Minimize,
    Close,           // a close request: the next frame sees it and may cancel it
    CancelClose,     // drops a pending close request
    PaintNextFrame,  // run the next frame although the window is hidden or minimised
  };

  Kind kind = Kind::PaintNextFrame;
  bool flag = false;
  ui::Vec2 value;

  static WindowCommand visible(bool shown) { return {Kind::Visible, shown, {}}; }
  static WindowCommand inner_size(ui::Vec2 size) { return {Kind::InnerSize, false, size}; }
  static WindowCommand outer_position(ui::Vec2 position) { return {Kind::OuterPosition, false, position}; }
  static WindowCommand minimize() { return {Kind::Minimize, false, {}}; }
  static WindowCommand close() { return {Kind::Close, false, {}}; }
  static WindowCommand cancel_close() { return {Kind::CancelClose, false, {}}; }
  static WindowCommand paint_next_frame() { return {Kind::PaintNextFrame, false, {}}; }

  friend bool operator==(const WindowCommand&, const WindowCommand&) = default;
};

// What a batch of commands, taken together, asks of the window: the last visibility,
// size and position win; a close request stands unless a later CancelClose drops it.
struct CommandPlan {
  std::optional<bool> visible;
  std::optional<ui::Vec2> inner_size;
  std::optional<ui::Vec2> outer_position;
  bool minimize = false;          // a Minimize not overtaken by a later hide
  bool close_requested = false;   // the close request after the batch
  bool paint_next_frame = false;

  friend bool operator==(const CommandPlan&, const CommandPlan&) = default;
};

// `close_requested`: whether a close request was pending before the batch.
CommandPlan plan_commands(std::span<const WindowCommand> commands, bool close_requested);

}  // namespace lwk::window
