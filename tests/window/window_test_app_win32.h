#pragma once
// A small application for the window layer's tests: it records every call the layer
// makes, draws a button and a coloured block, and lets a driver thread steer the window
// through the thread-safe handle while the loop runs on the test's thread.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "window/event_loop.h"

namespace lwk::window::testing {

using Clock = std::chrono::steady_clock;

struct FrameRecord {
  std::uint64_t number = 0;
  Clock::time_point at;
  WindowFacts facts;
  bool button_clicked = false;
};

class TestRun {
 public:
  // What the application does.
  ClearColor clear{0.2f, 0.6f, 0.4f, 1.0f};
  std::chrono::nanoseconds auto_save = std::chrono::seconds(30);
  std::atomic<bool> cancel_close{false};
  std::atomic<bool> hide_on_first_frame{false};
  bool with_fonts = true;
  // Added to the window's message hooks when the application is made.
  WindowHooks::MessageHook message_hook;

  // Runs the loop here and `driver` on a second thread; when the driver returns, the
  // window is closed (the close is let through). What the loop throws is thrown on.
  std::expected<void, Error> run(WindowOptions options, const std::function<void(TestRun&)>& driver);

  std::shared_ptr<WindowHandle> handle() const { return handle_; }
  HWND hwnd() const { return hwnd_; }
  std::vector<std::string> calls() const;
  std::vector<FrameRecord> frames() const;
  std::size_t frame_count() const;
  int button_focus_clicks() const { return clicks_; }

  // Polls (every 10 ms) until `done` holds or `limit` passed; returns whether it held.
  static bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Waits until the loop has slept in its message wait, running no frame, for `quiet`.
  bool wait_idle(std::chrono::milliseconds quiet = std::chrono::milliseconds(400),
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Waits for the next frame after `count` frames.
  bool wait_frames(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    return wait_for([&] { return frame_count() >= count; }, limit);
  }

  // Called by the application.
  void record(std::string call);
  void record_frame(FrameRecord frame);
  void count_click() { ++clicks_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<FrameRecord> frames_;
  std::shared_ptr<WindowHandle> handle_;
  HWND hwnd_ = nullptr;
  std::atomic<int> clicks_{0};
};

}  // namespace lwk::window::testing
