#pragma once
// Opens an address in the user's default browser without ever blocking the caller:
// each link gets a short-lived thread of its own for the shell call. Windows only.

#include <string>
#include <string_view>

namespace lwk {

// Returns at once; logs a warning when the opener thread cannot be started.
void open_url_detached(std::string_view address);

// The opener thread's body: one ShellExecuteW in its own apartment. Its failure goes
// unnoticed, as nobody waits for it.
void open_with_shell(const std::wstring& verb, const std::wstring& address);

}  // namespace lwk
