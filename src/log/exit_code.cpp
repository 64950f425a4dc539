#include "log/exit_code.h"

#include <string>

#include "log/panic_hook.h"
#include "platform/panic.h"

namespace lwk {

int exit_code_of(const std::function<std::expected<void, Error>()>& body, std::FILE* errors) {
  try {
    const auto result = body();
    if (result) return 0;
    const std::string line = "Error: " + result.error().text + "\n";
    std::fwrite(line.data(), 1, line.size(), errors);
    std::fflush(errors);
    return kExitError;
  } catch (...) {
    // A Panic was written where it was raised; anything else is written here.
    write_caught_panic();
    return kExitPanic;
  }
}

}  // namespace lwk
