#pragma once
// The start-up entry in the registry: the value "Lullwick" of the current user's
// Software\Microsoft\Windows\CurrentVersion\Run key. Windows only.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "platform/error.h"

namespace lwk {

// Type flags of read_run_value, as RegGetValueW takes them. Without RRF_NOEXPAND the
// call expands a REG_EXPAND_SZ value and passes it off as REG_SZ, so the repair would
// rewrite an entry that the user made expandable on purpose.
inline constexpr uint32_t kRunValueStringOnly = 0x10000002;  // RRF_RT_REG_SZ | RRF_NOEXPAND
inline constexpr uint32_t kRunValueAnyType = 0xFFFF;         // RRF_RT_ANY

// The value's text without trailing NULs, or the registry's error code (234 when
// the data does not fit in 2048 bytes).
std::expected<std::string, uint32_t> read_run_value(uint32_t type_flags);

std::expected<void, Error> write_run_value(const std::filesystem::path& exe_path);

// Succeeds also when there is no entry.
std::expected<void, Error> delete_run_value();

}  // namespace lwk
