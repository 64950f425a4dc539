// An empty window of our toolkit on the window layer and Direct3D 11 renderer, drawing
// one frame a second (or every N seconds: its one argument): what a shown window costs
// before the program draws anything.
#include <windows.h>

#include <cwchar>
#include <memory>

#include "window/event_loop.h"

namespace {

class EmptyWindow final : public lwk::window::Application {
 public:
  explicit EmptyWindow(double period) : period_(period) {}
  void ui(lwk::ui::Ui& root) override { root.ctx().request_repaint_after(period_); }

 private:
  double period_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR command_line, int) {
  double period = std::wcstod(command_line, nullptr);
  if (!(period > 0)) period = 1.0;
  lwk::window::WindowOptions options;
  options.title = "Bench toolkit window";
  options.inner_size = {880, 640};
  options.resizable = false;
  options.maximize_button = false;
  const auto result = lwk::window::run_event_loop(options, [period](lwk::window::CreationContext&) {
    return std::make_unique<EmptyWindow>(period);
  });
  return result ? 0 : 1;
}
