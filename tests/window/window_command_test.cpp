/*
 * Checks plan_commands, which folds one batch of WindowCommand values, in the order they were
 * sent, into a single CommandPlan. It starts from whether a close was already pending before the
 * batch. A later visibility, size or position replaces an earlier one. cancel_close drops any
 * close requested before it, and a hide drops an earlier minimise, while a minimise after a show
 * is kept.
 */
#include "window/window_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace lwk::window {
namespace {

using C = WindowCommand;

struct PlanCase {
  const char* name;
  // Whether a close request was already pending from an earlier batch.
  bool close_before;
  std::vector<WindowCommand> commands;
  // Fields left out of the designated initializers must be at their defaults in the plan.
  CommandPlan expected;
};

TEST(PlanCommands, FoldsABatchInSendingOrder) {
  const PlanCase cases[] = {
      {"nothing sent keeps a pending close", true, {}, {.close_requested = true}},
      {"the last visibility wins", false, {C::visible(false), C::visible(true)}, {.visible = true}},
      {"the last size and position win",
       false,
       {C::inner_size({100, 50}), C::outer_position({1, 2}), C::inner_size({880, 640}), C::outer_position({-5, 7})},
       {.inner_size = ui::Vec2{880, 640}, .outer_position = ui::Vec2{-5, 7}}},
      {"close then cancel drops the request", false, {C::close(), C::cancel_close()}, {}},
      {"cancel then close keeps it", false, {C::cancel_close(), C::close()}, {.close_requested = true}},
      {"cancel drops a request from an earlier batch", true, {C::cancel_close()}, {}},
      {"a hide after minimising wins", false, {C::minimize(), C::visible(false)}, {.visible = false}},
      {"minimising after a show stays", false, {C::visible(true), C::minimize()}, {.visible = true, .minimize = true}},
      {"paint next frame is kept with other commands",
       false,
       {C::paint_next_frame(), C::visible(false)},
       {.visible = false, .paint_next_frame = true}},
  };
  // Each case plans from its own inputs, so nothing carries over from one case to the next.
  for (const PlanCase& c : cases)
    EXPECT_EQ(plan_commands(c.commands, c.close_before), c.expected) << c.name;
}

}  // namespace
}  // namespace lwk::window
