#pragma once
// The name of the event that a second start signals to wake the running copy. It is
// derived from the data folder, so each data folder (each user) has its own, and it
// lives in the logon session's local namespace.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lwk {

// 64-bit FNV-1a.
uint64_t fnv1a_64(std::string_view bytes);

// "Local\Quorvane.Lullwick.Show." and 16 lower-case hex digits of fnv1a_64 of the
// folder's path in WTF-8, exactly as written (no case folding).
std::string wake_event_name(const std::filesystem::path& data_folder);

}  // namespace lwk
