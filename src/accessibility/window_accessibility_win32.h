#pragma once

#include <memory>

#include "accessibility/access_bridge.h"
#include "accessibility/uia_provider_win32.h"
#include "window/application.h"

namespace lwk::accessibility {

struct WindowAccessibility {
  std::shared_ptr<AccessBridge> bridge;
  std::shared_ptr<UiaProvider> provider;
};

// Makes the main window accessible to UI Automation clients: its WM_GETOBJECT gets the
// provider, each frame's records are published (with the events clients listen to), and
// a client's action becomes the window's accessibility click for the next frame. The
// window's hooks keep all this alive until the event loop drops them.
WindowAccessibility attach_accessibility(window::CreationContext& creation);

}  // namespace lwk::accessibility
