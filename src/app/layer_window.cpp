/*
 * Hide and show act on the native window at once rather than through the layer's command queue.
 */
#include "app/layer_window.h"

#include "platform/native_window.h"

namespace lwk {

void LayerWindow::hide_native() { hide_native_window(native_window_); }

void LayerWindow::show_native(bool activate) { show_native_window(native_window_, activate); }

}  // namespace lwk
