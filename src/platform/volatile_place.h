#pragma once
// Whether an executable runs from a place that will not last: the temporary folder, a
// build output folder, a mounted application image or a translocated copy. Registering
// such a copy to start with the system would leave a dangling entry.

#include <filesystem>
#include <optional>
#include <string_view>

namespace lwk {

// The rules on the paths as written; profile is the user's profile folder, when known,
// which stops a temporary folder that is the profile (or above it) from counting.
bool is_volatile_place(std::string_view exe, std::string_view temp, std::optional<std::string_view> profile);

#ifdef _WIN32
// The rules with the user's profile folder as the system reports it.
bool is_volatile_place(const std::filesystem::path& exe, const std::filesystem::path& temp);

// The rules on the paths as given, then on their canonical forms.
bool is_volatile_place_any(const std::filesystem::path& exe, const std::filesystem::path& temp);
#endif

}  // namespace lwk
