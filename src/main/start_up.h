#pragma once
// The program's start on the main thread: the log, one copy per user, the preferences,
// the main window's options, and the event loop that drives the App until the window
// closes.

#include <expected>

#include "app/app.h"
#include "platform/error.h"
#include "window/application.h"

namespace lwk {

// The app creator handed to the window layer: it builds the App once the window exists.
window::AppCreator create_app(StartOptions options);

// Success for a normal quit and for a second copy; the window layer's error otherwise.
std::expected<void, Error> lullwick_main();

// lullwick_main as a process exit code: 0, 1 with "Error: …" on standard error, or 101
// after a panic.
int run_lullwick();

}  // namespace lwk
