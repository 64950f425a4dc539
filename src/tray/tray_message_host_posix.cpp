/*
 * Where there is no notification area, making a hidden host always fails.
 */
#include "tray/tray_message_host.h"

namespace lwk {

std::expected<std::unique_ptr<TrayMessageHost>, Error> make_hidden_message_host() {
  return std::unexpected(Error{"no notification area on this platform"});
}

}  // namespace lwk
