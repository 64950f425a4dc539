/*
 * Runs the real event loop with an application that records each callback it receives into a
 * TestRun, draws a block and an optional button, and stores one FrameRecord per frame. run starts
 * a steering thread that waits for the application to be created, runs the driver, then lets the
 * close through and closes the window. The loop thread writes the call and frame lists while other
 * threads read them, so they are guarded by one mutex. wait_idle decides that the loop is idle
 * from its stats rather than from the records.
 */
#include "window_test_app_win32.h"

#include "ui/painter.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace lwk::window::testing {
namespace {

class RecordingApp : public Application {
 public:
  // handle_ is the creation context's window handle, kept so the frame callbacks can read facts
  // and send commands.
  RecordingApp(TestRun& run, CreationContext& cc) : run_(run), handle_(cc.window) {
    if (run.message_hook) cc.hooks.add_message_hook("test", run.message_hook);
    if (run.with_fonts) {
      ui::install_fonts(cc.ctx);
      ui::install_theme_styles(cc.ctx);
    }
  }

  void raw_input_hook(ui::Context&, ui::FrameInput&) override { run_.record("raw_input_hook"); }

  void logic(ui::Context&) override {
    run_.record("logic");
    const WindowFacts facts = handle_->facts();
    // While cancel_close is set, every close request seen in a frame is cancelled, so the window
    // stays open until the flag is cleared.
    if (facts.close_requested && run_.cancel_close) handle_->send(WindowCommand::cancel_close());
    // Starts this frame's record with the click unset; ui() fills in the click and stores the
    // record.
    frame_ = {facts.frame, Clock::now(), facts, false};
  }

  void ui(ui::Ui& root) override {
    run_.record("ui");
    // exchange clears the flag, so the hide is sent at most once, on the first frame that sees it.
    if (run_.hide_on_first_frame.exchange(false)) handle_->send(WindowCommand::visible(false));
    const ui::Rect r = root.available_rect();
    root.painter().add(ui::RectShape{ui::Rect{r.left + 20, r.top + 20, r.left + 220, r.top + 120},
                                     ui::CornerRadius::same(12), Color{200, 60, 40, 255}});
    // The block reaches 120 px below the top, so this space puts the button below it.
    root.add_space(140);
    if (run_.with_fonts && ui::text_button(root, "Press me", ui::ButtonStyle::Primary, 160).clicked) {
      frame_.button_clicked = true;
      run_.count_click();
    }
    run_.record_frame(frame_);
  }

  void save() override { run_.record("save"); }
  void on_exit() override { run_.record("on_exit"); }
  std::chrono::nanoseconds auto_save_interval() const override { return run_.auto_save; }
  ClearColor clear_color(const ui::Visuals&) const override {
    run_.record("clear_color");
    return run_.clear;
  }

 private:
  TestRun& run_;
  std::shared_ptr<WindowHandle> handle_;
  FrameRecord frame_;
};

}  // namespace

std::expected<void, Error> TestRun::run(WindowOptions options, const std::function<void(TestRun&)>& driver) {
  std::atomic<bool> created{false};
  std::atomic<bool> ended{false};
  std::thread steering([&] {
    // ended also releases this wait when the loop returns without ever creating the application.
    wait_for([&] { return created || ended; }, std::chrono::seconds(30));
    if (!created) return;
    driver(*this);
    // Cleared before the close, so logic() no longer cancels it and the window can really close.
    cancel_close = false;
    handle_->send(WindowCommand::close());
  });
  // Also when the loop throws. A loop that failed to start lets the driver thread end
  // without driving.
  struct JoinAtEnd {
    std::atomic<bool>& ended;
    std::thread& thread;
    // Runs on every exit from run, including an exception, so the steering thread is joined before
    // the locals it refers to go away.
    ~JoinAtEnd() {
      ended = true;
      thread.join();
    }
  } join_at_end{ended, steering};
  return run_event_loop(options, [&](CreationContext& cc) -> std::unique_ptr<Application> {
    handle_ = cc.window;
    hwnd_ = static_cast<HWND>(cc.native_window);
    auto app = std::make_unique<RecordingApp>(*this, cc);
    // handle_ and hwnd_ are stored before this atomic store, so the steering thread sees them once
    // it sees created.
    created = true;
    return app;
  });
}

std::vector<std::string> TestRun::calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so the caller gets a stable list while the loop keeps
  // recording.
  return calls_;
}

std::vector<FrameRecord> TestRun::frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

std::size_t TestRun::frame_count() const {
  std::lock_guard lock(mutex_);
  return frames_.size();
}

void TestRun::record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void TestRun::record_frame(FrameRecord frame) {
  std::lock_guard lock(mutex_);
  frames_.push_back(frame);
}

bool TestRun::wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    // The time is checked only after the condition fails, so a condition that already holds
    // returns true even with a zero limit.
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Samples the loop's stats every 20 ms. A new frame, a new present or a moment outside the message
// wait restarts the quiet period. It returns true once quiet has passed with none of these, and
// false at limit.
bool TestRun::wait_idle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) const {
  const auto end = Clock::now() + limit;
  LoopStats seen = handle_->stats();
  auto since = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const LoopStats now = handle_->stats();
    // A frame that is still being drawn (a device in the making) is not idle.
    if (now.frames != seen.frames || now.presented != seen.presented || !now.waiting) {
      seen = now;
      since = Clock::now();
    } else if (Clock::now() - since >= quiet) {
      return true;
    }
  }
  return false;
}

}  // namespace lwk::window::testing
