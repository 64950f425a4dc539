// The debugging texts of commands and schedules that the application's warnings quote.

#include <fmt/format.h>

#include <variant>

#include "engine/engine_command.h"
#include "engine/schedule.h"
#include "log/duration_text.h"
#include "platform/overloaded.h"

namespace lwk {

// Written like the debug print of an optional struct, for example Some(Schedule { enabled: true,
// days: [true, …], start: 540, end: 1020 }). The doubled braces in the format string print literal
// braces.
std::string Schedule::describe(const std::optional<Schedule>& schedule) {
  if (!schedule) return "None";
  const auto& d = schedule->days;
  return fmt::format("Some(Schedule {{ enabled: {}, days: [{}, {}, {}, {}, {}, {}, {}], start: {}, end: {} }})",
                     schedule->enabled, d[0], d[1], d[2], d[3], d[4], d[5], d[6], schedule->start, schedule->end);
}

// Each alternative has its own printer, so a command added to the variant will not compile here
// until it gets one. A pause length is written through duration_text.
std::string EngineCommand::describe() const {
  return std::visit(
      Overloaded{
          [](const SetActive& c) { return fmt::format("SetActive({})", c.on); },
          [](const SetIntervalMinutes& c) { return fmt::format("SetIntervalMinutes({})", c.minutes); },
          [](const PauseFor& c) { return fmt::format("PauseFor({})", duration_text(c.length)); },
          [](const Resume&) { return std::string{"Resume"}; },
          [](const MoveNow&) { return std::string{"MoveNow"}; },
          [](const SetSchedule& c) { return fmt::format("SetSchedule({})", Schedule::describe(c.schedule)); },
          [](const Shutdown&) { return std::string{"Shutdown"}; },
      },
      value);
}

}  // namespace lwk
