#include "app/app.h"

namespace lwk {

// The native build is a test harness: it opens no links and has no start-up entry.
AppServices platform_app_services() {
  return AppServices{
      .open_url = [](std::string_view) {},
      .set_autostart = [](bool) -> std::optional<std::string> { return "no start-up entry on this platform"; },
      .autostart_present = [] { return false; },
      .now = [] { return std::chrono::steady_clock::now(); },
      .repair_autostart = [] {  },
  };
}

}  // namespace lwk
