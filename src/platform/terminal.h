#pragma once
// Whether standard error reaches a person: a console, or the pipe that an MSYS or
// Cygwin terminal gives a Windows program.

#include <string_view>

namespace lwk {

bool stderr_is_terminal();

// Whether a named pipe's name (as the system reports it, with or without the leading
// backslash) is the pseudo-terminal pipe of an MSYS or Cygwin terminal, for example
// "\msys-1888ae32e00d56aa-pty0-to-master".
bool is_msys_or_cygwin_terminal_pipe(std::string_view pipe_name);

}  // namespace lwk
