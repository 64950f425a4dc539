#pragma once
// Names the calling thread for debuggers and crash reports (for example "lwk-engine"),
// and reads the name back for the panic report.

#include <optional>
#include <string>
#include <string_view>

namespace lwk {

void set_current_thread_name(std::string_view name);

// The calling thread's name; nothing for a thread that was never named.
std::optional<std::string> current_thread_name();

// Whether the calling thread is the one that started the process.
bool is_main_thread();

}  // namespace lwk
