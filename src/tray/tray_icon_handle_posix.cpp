#include "tray/tray_icon_handle.h"

namespace lwk {

// No icons natively: nothing is ever made, so nothing is destroyed.
IconHandle::~IconHandle() = default;

SharedIcon icon_from_rgba(const PixelImage&) { return nullptr; }

}  // namespace lwk
