#pragma once
// Facts about the running process.

#include <cstdint>
#include <string>
#include <vector>

namespace lwk {

uint32_t current_process_id();

// The command-line arguments after the program path, as UTF-8 (invalid characters
// replaced).
std::vector<std::string> process_arguments();

}  // namespace lwk
