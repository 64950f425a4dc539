#pragma once
// Windows icons made from the tray's RGBA images. A handle is shared by whoever shows
// it (the notification area, a pending change) and destroyed when the last one lets go.

#include <memory>

#include "tray/tray_view.h"
#include "ui/pixel_image.h"

namespace lwk {

class IconHandle {
 public:
  explicit IconHandle(void* icon) : icon_(icon) {}
  IconHandle(const IconHandle&) = delete;
  IconHandle& operator=(const IconHandle&) = delete;
  ~IconHandle();  // DestroyIcon

  void* native() const { return icon_; }  // HICON

 private:
  void* icon_;
};

using SharedIcon = std::shared_ptr<const IconHandle>;

// A 32-bit icon of the picture (alpha kept, the mask taken from alpha); null when the
// buffer does not hold width x height pixels or the system refuses the icon.
SharedIcon icon_from_rgba(const PixelImage& image);

// A new icon of the given look; null when it could not be made.
SharedIcon tray_icon_for_state(TrayIconState state);

}  // namespace lwk
