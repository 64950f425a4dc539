#pragma once
// Runs the main window: creates it from the options, calls the application creator
// once, then runs frames until the window closes. Between frames the thread sleeps in
// the message wait: a frame runs only for input, a command, a repaint request that is
// due, or a wake of the hidden window. Returns after on_exit, with the application
// destroyed. Main thread only.

#include <expected>

#include "platform/error.h"
#include "window/application.h"
#include "window/window_options.h"

namespace lwk::window {

// An error when the window, or the Direct3D device that draws it, cannot be created.
[[nodiscard]] std::expected<void, Error> run_event_loop(const WindowOptions& options, AppCreator create_app);

}  // namespace lwk::window
