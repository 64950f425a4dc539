/*
 * Wires one window to UI Automation around a shared bridge: the bridge's click callback posts to
 * the window, the message hook answers WM_GETOBJECT through the provider, and the frame hook
 * publishes each frame's records and raises the resulting events.
 */
#include "accessibility/window_accessibility_win32.h"

#include <windows.h>

namespace lwk::accessibility {

WindowAccessibility attach_accessibility(window::CreationContext& creation) {
  // A weak handle keeps the bridge from holding the window alive; a click that arrives after the
  // window is gone is dropped.
  std::weak_ptr<window::WindowHandle> handle = creation.window;
  auto bridge = std::make_shared<AccessBridge>([handle](ui::Id id) {
    if (const auto window = handle.lock()) window->post_accessibility_click(id);
  });
  auto provider = std::make_shared<UiaProvider>(creation.native_window, bridge);
  creation.hooks.add_message_hook(
      "accessibility", [provider](const window::NativeMessage& m) -> std::optional<std::intptr_t> {
        // Any other message gets no result here and is left to the window's other handling.
        if (m.message != WM_GETOBJECT) return std::nullopt;
        return provider->on_get_object(m.wparam, m.lparam);
      });
  creation.hooks.add_frame_hook("accessibility", [bridge, provider](const ui::FrameOutput& output,
                                                                    const window::WindowFacts& facts) {
    const ScreenMapping mapping{static_cast<double>(facts.client_area.left),
                                static_cast<double>(facts.client_area.top), facts.pixels_per_point};
    provider->raise_events(bridge->publish(output.accessibility, mapping));
  });
  return {std::move(bridge), std::move(provider)};
}

}  // namespace lwk::accessibility
