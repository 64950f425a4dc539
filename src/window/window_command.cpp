/*
 * Folds a batch of commands, in order, into one plan in which later commands overwrite earlier
 * ones.
 */
#include "window/window_command.h"

namespace lwk::window {

CommandPlan plan_commands(std::span<const WindowCommand> commands, bool close_requested) {
  CommandPlan plan;
  plan.close_requested = close_requested;
  for (const WindowCommand& c : commands) {
    switch (c.kind) {
      case WindowCommand::Kind::Visible:
        plan.visible = c.flag;
        // A hide drops an earlier Minimize but not a later one: Minimize then Visible(false) gives
        // minimize false, while Visible(false) then Minimize gives true.
        if (!c.flag) plan.minimize = false;
        break;
      case WindowCommand::Kind::InnerSize: plan.inner_size = c.value; break;
      case WindowCommand::Kind::OuterPosition: plan.outer_position = c.value; break;
      case WindowCommand::Kind::Minimize: plan.minimize = true; break;
      case WindowCommand::Kind::Close: plan.close_requested = true; break;
      case WindowCommand::Kind::CancelClose: plan.close_requested = false; break;
      case WindowCommand::Kind::PaintNextFrame: plan.paint_next_frame = true; break;
    }
  }
  return plan;
}

}  // namespace lwk::window
