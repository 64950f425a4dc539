#pragma once
// The one debugging form of a duration that log lines use: the largest unit among
// s, ms, µs and ns in which the value is at least 1, then a decimal without
// trailing zeros (2s, 500ms, 1.25s, 1800s).

#include <chrono>
#include <string>

namespace lwk {

std::string duration_text(std::chrono::nanoseconds d);

}  // namespace lwk
