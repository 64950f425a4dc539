#include "window/event_loop.h"

#include <cmath>

#include "log/log.h"
#include "log/panic_hook.h"
#include "window/main_window_win32.h"
#include "window/window_renderer_win32.h"

namespace lwk::window {
namespace {

using Clock = WindowHandle::Clock;

Color to_color(ClearColor c) {
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // The renderer blends premultiplied colours.
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

DWORD wait_millis(std::optional<std::chrono::nanoseconds> wait) {
  if (!wait) return INFINITE;
  // Rounded up: waking a little early would only find the deadline not yet due.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
  return static_cast<DWORD>(std::min<long long>(ms, INFINITE - 1));
}

class EventLoop {
 public:
  EventLoop(const WindowOptions& options, MainWindow& window, WindowHooks& hooks, std::shared_ptr<WindowHandle> handle)
      : options_(options), window_(window), hooks_(hooks), handle_(std::move(handle)), start_(Clock::now()) {}

  std::expected<void, Error> run(AppCreator& create_app);

 private:
  void take_pending();
  std::expected<void, Error> run_frame();
  std::expected<void, Error> present(const ui::FrameOutput& output);
  void publish_facts(bool close_requested);
  void exit_application();
  void end_session();
  void finish();

  const WindowOptions& options_;
  MainWindow& window_;
  WindowHooks& hooks_;
  std::shared_ptr<WindowHandle> handle_;
  ui::Context ctx_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<WindowRenderer> renderer_;
  Clock::time_point start_;
  Clock::time_point last_save_;
  std::uint64_t frame_number_ = 0;
  bool close_requested_ = false;
  bool paint_next_ = false;
  bool commands_applied_ = false;
  bool redraw_asked_ = false;
  std::optional<ui::Id> accessibility_click_;
  bool closing_ = false;
  bool exited_ = false;
  bool session_ended_ = false;
};

void EventLoop::publish_facts(bool close_requested) {
  WindowFacts facts = window_.facts();
  facts.close_requested = close_requested;
  facts.frame = frame_number_;
  handle_->set_facts(facts);
}

// Commands and wakes from any thread, and the window's own close button.
void EventLoop::take_pending() {
  if (window_.take_close_request()) close_requested_ = true;
  WindowHandle::Taken taken = handle_->take_pending();
  if (taken.accessibility_click) accessibility_click_ = taken.accessibility_click;
  redraw_asked_ = redraw_asked_ || taken.redraw;
  if (taken.commands.empty()) return;
  const CommandPlan plan = plan_commands(taken.commands, close_requested_);
  window_.apply(plan);
  close_requested_ = plan.close_requested;
  paint_next_ = paint_next_ || plan.paint_next_frame;
  commands_applied_ = true;
}

std::expected<void, Error> EventLoop::run_frame() {
  const Clock::time_point now = Clock::now();
  const bool close_seen = close_requested_;
  // Wakes and commands that arrive while the frame runs ask for the next one.
  paint_next_ = false;
  commands_applied_ = false;
  ++frame_number_;
  publish_facts(close_seen);
  handle_->frame_started(now);
  handle_->update_stats([](LoopStats& s) { ++s.frames; });

  ui::FrameInput input = window_.input().take();
  input.time = std::chrono::duration<double>(now - start_).count();
  input.pixels_per_point = window_.pixels_per_point();
  const SIZE client = window_.client_pixels();
  input.screen = ui::Rect{0, 0, client.cx / input.pixels_per_point, client.cy / input.pixels_per_point};
  if (accessibility_click_) input.accessibility_click = std::exchange(accessibility_click_, std::nullopt);

  app_->raw_input_hook(ctx_, input);
  ctx_.begin_frame(input);
  app_->logic(ctx_);
  ui::Ui root(ctx_, ui::Id::from("root"), input.screen);
  app_->ui(root);
  ui::FrameOutput output = ctx_.end_frame();
  if (now - last_save_ >= app_->auto_save_interval()) {
    app_->save();
    last_save_ = now;
  }

  if (output.repaint_after)
    handle_->request_repaint_after(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(*output.repaint_after)));
  window_.set_cursor(output.cursor);
  handle_->set_accessibility(output.accessibility);
  hooks_.frame_done(output, handle_->facts());

  // What the frame itself asked of the window takes effect before it is drawn.
  take_pending();
  if (close_seen && close_requested_) {
    closing_ = true;
    return {};
  }
  return present(output);
}

std::expected<void, Error> EventLoop::present(const ui::FrameOutput& output) {
  const SIZE client = window_.client_pixels();
  if (!window_.visible() || window_.minimized() || client.cx <= 0 || client.cy <= 0) return {};
  if (!renderer_) {
    auto made = WindowRenderer::create(window_.hwnd(), options_.renderer);
    if (!made) return std::unexpected(made.error());
    renderer_ = std::move(*made);
    handle_->update_stats([](LoopStats& s) {
      ++s.devices_created;
      s.has_device = true;
    });
  }
  const Color clear = to_color(app_->clear_color(ctx_.style()));
  if (auto shown = renderer_->present(client.cx, client.cy, clear, output, ctx_); !shown) {
    // A lost device (driver update, removed adapter) is made anew for the next frame.
    log::warn("Lullwick::window", "the frame was not drawn ({})", shown.error().text);
    renderer_.reset();
    handle_->update_stats([](LoopStats& s) { s.has_device = false; });
    handle_->request_repaint();
    return {};
  }
  handle_->update_stats([](LoopStats& s) { ++s.presented; });
  return {};
}

std::expected<void, Error> EventLoop::run(AppCreator& create_app) {
  publish_facts(false);
  CreationContext creation{ctx_, handle_, window_.hwnd(), hooks_};
  app_ = create_app(creation);
  if (!app_) {
    finish();
    return std::unexpected(Error{"the application was not created"});
  }
  (void)app_->persist_memory();
  last_save_ = Clock::now();
  window_.on_session_end([this] { end_session(); });
  window_.show_initially();

  bool wanted = true;
  for (;;) {
    MSG msg;
    while (!window_.has_caught_exception() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (window_.has_caught_exception() || session_ended_) break;
    take_pending();
    // Other threads read the visibility to decide whether a repaint needs to wake us.
    if (window_.visible() != handle_->facts().visible) publish_facts(close_requested_);
    wanted = window_.take_wanted() || std::exchange(redraw_asked_, false) || wanted || commands_applied_ ||
             !window_.input().empty() || accessibility_click_.has_value();

    // A hidden window runs frames only when woken for one, or to let the application
    // see a close request.
    const bool shown = window_.visible();
    const bool allowed = shown || paint_next_ || close_requested_;
    if (allowed && (wanted || paint_next_ || close_requested_ || handle_->repaint_due(Clock::now()))) {
      if (auto ran = run_frame(); !ran) {
        finish();
        return ran;
      }
      if (closing_ || window_.has_caught_exception()) break;
      wanted = !window_.input().empty();
    } else if (!allowed) {
      wanted = false;
    }

    if (!window_.visible() && renderer_) {
      renderer_.reset();
      handle_->update_stats([](LoopStats& s) { s.has_device = false; });
    }

    std::optional<std::chrono::nanoseconds> wait;
    if (window_.visible()) {
      if (wanted || paint_next_ || close_requested_) wait = std::chrono::nanoseconds(0);
      else if (auto deadline = handle_->repaint_deadline()) wait = std::max(*deadline - Clock::now(), Clock::duration(0));
    } else if (paint_next_ || close_requested_) {
      wait = std::chrono::nanoseconds(0);
    }
    handle_->update_stats([](LoopStats& s) { s.waiting = true; });
    MsgWaitForMultipleObjectsEx(0, nullptr, wait_millis(wait), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    handle_->update_stats([](LoopStats& s) {
      s.waiting = false;
      ++s.iterations;
    });
  }
  finish();
  if (std::exception_ptr caught = window_.take_caught_exception()) rethrow_as_panic(caught);
  return {};
}

// Once, whichever comes first: the window closing, the loop failing or the session ending.
void EventLoop::exit_application() {
  if (!app_ || std::exchange(exited_, true)) return;
  app_->save();
  app_->on_exit();
}

// The process may be ended as soon as WM_ENDSESSION returns, so what a quit saves and
// stops happens now. The application object itself stays until the loop is back at its
// top: a menu's modal loop may still be running inside one of its calls.
void EventLoop::end_session() {
  exit_application();
  session_ended_ = true;
}

void EventLoop::finish() {
  window_.on_session_end(nullptr);
  exit_application();
  app_.reset();
  // The hooks may hold what the application owned; the window's last messages must not reach them.
  hooks_ = WindowHooks{};
  renderer_.reset();
  handle_->update_stats([](LoopStats& s) { s.has_device = false; });
  handle_->disconnect();
}

}  // namespace

std::expected<void, Error> run_event_loop(const WindowOptions& options, AppCreator create_app) {
  auto handle = std::make_shared<WindowHandle>();
  // The hooks outlive the window: its last messages still go through them.
  WindowHooks hooks;
  auto window = MainWindow::create(options, hooks);
  if (!window) return std::unexpected(window.error());
  HWND hwnd = (*window)->hwnd();
  handle->connect({hwnd, [hwnd] { PostMessageW(hwnd, WM_NULL, 0, 0); },
                   [hwnd] { RedrawWindow(hwnd, nullptr, nullptr, RDW_INTERNALPAINT); }});
  EventLoop loop(options, **window, hooks, handle);
  auto result = loop.run(create_app);
  window->reset();
  return result;
}

}  // namespace lwk::window
