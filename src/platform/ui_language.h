#pragma once
// The language of the system's user interface, as a Windows language id.

#include <cstdint>

namespace lwk {

// GetUserDefaultUILanguage; natively 0x0409 (English, United States).
uint16_t user_ui_language_id();

}  // namespace lwk
