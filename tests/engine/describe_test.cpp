/*
 * Checks that EngineCommand::describe writes each variant as its name with its payload in
 * parentheses, and variants with no payload as the bare name.
 */
#include <gtest/gtest.h>

#include "engine/engine_command.h"

namespace lwk {
namespace {

using namespace std::chrono;

TEST(Describe, CommandsReadLikeTheirVariantAndPayload) {
  // Five days on and two off, open from minute 480 to minute 1020.
  const Schedule workdays{true, {true, true, true, true, true, false, false}, 480, 1020};
  struct Case {
    EngineCommand command;
    const char* text;
  };
  const Case cases[] = {
      {EngineCommand::SetActive{true}, "SetActive(true)"},
      {EngineCommand::SetIntervalMinutes{3}, "SetIntervalMinutes(3)"},
      {EngineCommand::PauseFor{seconds{1800}}, "PauseFor(1800s)"},
      {EngineCommand::PauseFor{milliseconds{1250}}, "PauseFor(1.25s)"},
      {EngineCommand::Resume{}, "Resume"},
      {EngineCommand::MoveNow{}, "MoveNow"},
      {EngineCommand::SetSchedule{std::nullopt}, "SetSchedule(None)"},
      {EngineCommand::SetSchedule{workdays},
       "SetSchedule(Some(Schedule { enabled: true, days: [true, true, true, true, true, false, false], start: 480, "
       "end: 1020 }))"},
      {EngineCommand::Shutdown{}, "Shutdown"},
  };
  // The comparison is on exact text, so each payload's format matters: 1250 ms must print as 1.25s
  // and an empty schedule as None.
  for (const Case& c : cases) EXPECT_EQ(c.command.describe(), c.text);
}

}  // namespace
}  // namespace lwk
