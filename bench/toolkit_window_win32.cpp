// An empty window of our toolkit on the window layer and Direct3D 11 renderer, drawing
// one frame a second: what a shown window costs before the program draws anything.
#include <windows.h>

#include <memory>

#include "platform/window/event_loop.h"

namespace {

class EmptyWindow final : public lwk::window::Application {
 public:
  void ui(lwk::ui::Ui& root) override { root.ctx().request_repaint_after(1.0); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  lwk::window::WindowOptions options;
  options.title = "Bench toolkit window";
  options.inner_size = {880, 640};
  options.resizable = false;
  options.maximize_button = false;
  const auto result = lwk::window::run_event_loop(options, [](lwk::window::CreationContext&) {
    return std::make_unique<EmptyWindow>();
  });
  return result ? 0 : 1;
}
