#include "window/event_loop.h"

namespace lwk::window {

// The native build is a test harness: it has no window system to run on.
std::expected<void, Error> run_event_loop(const WindowOptions&, AppCreator) {
  return std::unexpected(Error{"no window system in this build"});
}

}  // namespace lwk::window
