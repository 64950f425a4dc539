#pragma once
// Names the calling thread for debuggers and crash reports (for example "lwk-engine").

#include <string_view>

namespace lwk {

void set_current_thread_name(std::string_view name);

}  // namespace lwk
