/*
 * Builds the AppServices the App calls on this platform: each hook forwards to the detached link
 * opener, the autostart Run value functions or the steady clock.
 */
#include "app/app.h"
#include "autostart/autostart.h"
#include "platform/open_url.h"

namespace lwk {

AppServices platform_app_services() {
  return AppServices{
      .open_url = [](std::string_view address) { open_url_detached(address); },
      .set_autostart = [](bool on) { return set_autostart(on); },
      .autostart_present = [] { return run_value_present(); },
      .now = [] { return std::chrono::steady_clock::now(); },
      .repair_autostart = [] { repair_run_value(); },
  };
}

}  // namespace lwk
