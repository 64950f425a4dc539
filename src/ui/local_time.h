#pragma once

#include <string>

#include "platform/clock.h"

namespace lwk {

// The local time of day of a wall-clock reading as "%H:%M" (hours 00 to 23): every clock
// time that the window and the tray show.
std::string format_local_hhmm(WallTicks wall);

}  // namespace lwk
