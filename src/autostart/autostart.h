#pragma once
// Starting with the system: the switch of the settings card, its on/off state, and the
// repair run at every start so that an existing entry follows the running
// executable. A copy running from a volatile place is never registered. Windows only.

#include <optional>
#include <string>

namespace lwk {

// Whether an entry exists, of any type and any length.
bool run_value_present();

// Rewrites an existing plain-string entry that no longer names this executable with
// --hidden; logs its own warning when that fails.
void repair_run_value();

// Registers or removes the entry; the error text when that fails, "volatile-place"
// when this copy may not be registered.
std::optional<std::string> set_autostart(bool on);

}  // namespace lwk
