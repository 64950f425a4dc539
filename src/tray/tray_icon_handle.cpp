/*
 * Turns an icon state into an icon by indexing the image set with the state's numeric value.
 */
#include "tray/tray_icon_handle.h"

#include "tray/tray_icon_images.h"

namespace lwk {

SharedIcon tray_icon_for_state(TrayIconState state) {
  return icon_from_rgba(tray_icon_set()[static_cast<std::size_t>(state)]);
}

}  // namespace lwk
