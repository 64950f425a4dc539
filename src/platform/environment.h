#pragma once
// The process's environment variables, read as UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace lwk {

// The variable's value, or nothing when it is not set.
std::optional<std::string> environment_variable(std::string_view name);

}  // namespace lwk
