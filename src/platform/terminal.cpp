#include "platform/terminal.h"

namespace lwk {

bool is_msys_or_cygwin_terminal_pipe(std::string_view name) {
  if (name.starts_with('\\')) name.remove_prefix(1);
  if (!name.starts_with("msys-") && !name.starts_with("cygwin-")) return false;
  return name.find("-pty") != std::string_view::npos;
}

}  // namespace lwk
