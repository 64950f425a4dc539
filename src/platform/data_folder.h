#pragma once
// The program's data folder: "Lullwick" in the user's roaming application-data folder.
// It holds the preferences, the log and the single-instance lock.

#include <filesystem>
#include <optional>

namespace lwk {

// Absent when the system cannot tell where the roaming folder is.
std::optional<std::filesystem::path> data_folder();

}  // namespace lwk
