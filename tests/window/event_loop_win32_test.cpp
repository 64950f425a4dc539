/*
 * Tests the Win32 event loop through TestRun, which starts the loop with WindowOptions, runs a
 * driver callback while it goes, and records the application's calls and the facts of each frame.
 * Drivers synchronise with wait_frames, wait_idle or wait_for under timeouts, then read calls(),
 * frames() and the handle's LoopStats. The checks cover the order of callbacks, a single on_exit,
 * throwing message hooks ending the process with 101, and the end of the session. They also cover
 * commands from other threads, cancelled closes, delayed repaints, hidden windows that neither
 * wake nor create a device, input, and scaling at 150 % in a child process.
 */
#include "window/event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "log/exit_code.h"
#include "log/log_file.h"
#include "log/panic_hook.h"
#include "platform/panic.h"
#include "window/window_waker.h"
#include "support/recording_logger.h"
#include "support/temp_folder.h"
#include "window_test_app_win32.h"

namespace lwk::window {
namespace {

using namespace std::chrono_literals;
using testing::Clock;
using testing::FrameRecord;
using testing::TestRun;

// A small window at a fixed size, neither resizable nor maximisable, placed at 40,40 with a drawn
// 32x32 icon.
WindowOptions test_options() {
  WindowOptions o;
  o.title = "window layer test";
  o.app_id = "lwk.window.test";
  o.inner_size = {480, 320};
  o.outer_position = ui::Vec2{40, 40};
  o.resizable = false;
  o.maximize_button = false;
  // A blue disc on transparent ground, to see the icon's alpha in the title bar.
  PixelImage icon{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 32; ++x)
      if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 14 * 14) {
        // Byte offset of pixel (x, y); for example, (1, 2) starts at (2*32+1)*4 = 260.
        std::uint8_t* p = &icon.rgba[(y * 32 + x) * 4];
        p[0] = 30, p[1] = 90, p[2] = 220, p[3] = 255;
      }
  o.icon = icon;
  return o;
}

std::uint64_t iterations(const TestRun& run) { return run.handle()->stats().iterations; }

// Hiding under Wine returns only after about 2 s, and what it queued meanwhile takes one
// more turn of the loop: wait until the loop has slept for a while.
bool wait_loop_asleep(const TestRun& run) {
  // Resets the timer whenever the iteration count moves or the loop is not waiting. It succeeds
  // once a full second passes with neither, and gives up after 20 s.
  std::uint64_t seen = iterations(run);
  auto since = Clock::now();
  return TestRun::wait_for(
      [&] {
        const LoopStats stats = run.handle()->stats();
        if (stats.iterations != seen || !stats.waiting) {
          seen = stats.iterations;
          since = Clock::now();
        }
        return Clock::now() - since >= 1s;
      },
      20s);
}

TEST(EventLoop, CallsTheApplicationInItsOrderAndOnExitOnce) {
  auto& logger = test::RecordingLogger::instance();
  logger.clear();
  TestRun run;
  run.auto_save = 0s;  // a save after every frame, to see where it comes
  auto result = run.run(test_options(), [](TestRun& r) {
    EXPECT_TRUE(r.wait_frames(1));
    EXPECT_NE(SendMessageW(r.hwnd(), WM_GETICON, ICON_BIG, 0), 0) << "the icon from the options";
  });
  ASSERT_TRUE(result) << result.error().text;
  // A clean run logs nothing.
  EXPECT_EQ(logger.lines(), std::vector<std::string>{});

  const std::vector<std::string> calls = run.calls();
  // The first frame runs the hook, logic, ui, the per-frame save and then the clear colour, in
  // that order.
  const std::vector<std::string> drawn = {"raw_input_hook", "logic", "ui", "save", "clear_color"};
  ASSERT_GE(calls.size(), drawn.size());
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), calls.begin())) << "the first frame is drawn";
  // The closing frame sees the close request and is not drawn; then save, on_exit.
  const std::vector<std::string> closing = {"raw_input_hook", "logic", "ui", "save", "save", "on_exit"};
  ASSERT_GE(calls.size(), closing.size());
  EXPECT_TRUE(std::equal(closing.begin(), closing.end(), calls.end() - static_cast<std::ptrdiff_t>(closing.size())));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "on_exit"), 1);
  EXPECT_TRUE(run.frames().back().facts.close_requested);
}

// The tray's and the accessibility provider's hooks run inside DispatchMessageW, whose
// system frames an exception must not cross.
TEST(EventLoop, AMessageHookThatThrowsEndsTheLoopAfterOnExitAndTheProcessWith101) {
  // A private message in the WM_APP range. Posting it makes the hook throw while the loop is
  // dispatching it.
  constexpr UINT kThrowNow = WM_APP + 7;
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* panic;  // in the only PANIC line
  };
  const Case cases[] = {
      {"an exception", [] { throw std::runtime_error("the menu is gone"); },
       " PANIC thread 'main' at <unknown>: std::runtime_error: the menu is gone\n"},
      {"a panic", [] { panic("the provider lost its tree"); }, "event_loop_win32_test.cpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lwk::testing::TempFolder folder;
    LogSink sink;
    // The log goes to a temporary folder so the PANIC line can be read back afterwards.
    sink.set(open_log_file(folder.path(), kLogLimit));
    install_panic_hook(sink);
    TestRun run;
    run.message_hook = [&](const NativeMessage& m) -> std::optional<std::intptr_t> {
      if (m.message == kThrowNow) c.raise();
      return std::nullopt;
    };
    const auto on_exit_ran = [&] {
      const auto calls = run.calls();
      return std::count(calls.begin(), calls.end(), "on_exit") > 0;
    };

    // exit_code_of must report 101 once the loop has been brought down by the throw.
    const int code = exit_code_of([&] {
      return run.run(test_options(), [&](TestRun& r) {
        ASSERT_TRUE(r.wait_frames(1));
        PostMessageW(r.hwnd(), kThrowNow, 0, 0);
        // Waits for on_exit so the driver does not return before the loop has shut down.
        EXPECT_TRUE(TestRun::wait_for(on_exit_ran, 10s));
      });
    });

    EXPECT_EQ(code, 101);
    const auto calls = run.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "on_exit"), 1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back(), "on_exit");
    // The shutdown after the throw still saves, just before on_exit.
    EXPECT_EQ(calls[calls.size() - 2], "save");
    const std::string log = lwk::testing::read_bytes(folder / kLogFileName);
    const auto first = log.find(" PANIC ");
    EXPECT_NE(log.find(c.panic), std::string::npos) << log;
    // Exactly one PANIC line: one is found, and none follows the first.
    EXPECT_TRUE(first != std::string::npos && log.find(" PANIC ", first + 1) == std::string::npos) << log;
  }
}

// The system may end the process as soon as WM_ENDSESSION returns: what a quit saves
// and stops must be done by then. A session end that was called off changes nothing.
TEST(EventLoop, TheEndOfTheSessionRunsSaveAndOnExitBeforeItsMessageReturns) {
  TestRun run;
  const auto on_exits = [&] {
    const auto calls = run.calls();
    return std::count(calls.begin(), calls.end(), "on_exit");
  };
  auto result = run.run(test_options(), [&](TestRun& r) {
    ASSERT_TRUE(r.wait_frames(1));
    const auto send = [&](UINT message, WPARAM wparam) {
      DWORD_PTR answer = 0;
      // SMTO_BLOCK with a 10 s timeout turns a hung loop into a failed expectation instead of a
      // hung test.
      EXPECT_NE(SendMessageTimeoutW(r.hwnd(), message, wparam, ENDSESSION_LOGOFF, SMTO_BLOCK, 10000, &answer), 0);
      return answer;
    };
    EXPECT_EQ(send(WM_QUERYENDSESSION, 0), static_cast<DWORD_PTR>(TRUE)) << "a log-off is never held up";
    // FALSE means the session end was called off. A repaint must then still produce a frame, and
    // on_exit must not have run.
    send(WM_ENDSESSION, FALSE);
    const std::size_t frames = r.frame_count();
    r.handle()->request_repaint();
    EXPECT_TRUE(r.wait_frames(frames + 1)) << "the loop goes on when the session goes on";
    EXPECT_EQ(on_exits(), 0);

    // With TRUE, on_exit is counted as soon as SendMessageTimeoutW returns, that is, inside the
    // message.
    send(WM_ENDSESSION, TRUE);
    EXPECT_EQ(on_exits(), 1) << "on_exit ran inside the message";
    EXPECT_TRUE(TestRun::wait_for([&] { return !IsWindow(r.hwnd()); }, 10s)) << "the loop ended by itself";
  });
  ASSERT_TRUE(result) << result.error().text;
  EXPECT_EQ(on_exits(), 1);
  const auto calls = run.calls();
  ASSERT_GE(calls.size(), 2u);
  // The final save still comes just before on_exit.
  EXPECT_EQ(calls[calls.size() - 2], "save");
}

TEST(EventLoop, AnApplicationCreatorThatGivesNothingIsAnError) {
  // The creator returns an empty unique_ptr instead of an application.
  auto result = run_event_loop(test_options(), [](CreationContext&) -> std::unique_ptr<Application> { return {}; });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text, "the application was not created");
}

TEST(EventLoop, CommandsFromAnotherThreadTakeEffectOnTheNextFrame) {
  TestRun run;
  auto result = run.run(test_options(), [](TestRun& r) {
    // Waiting for idle first keeps startup frames out of the count.
    ASSERT_TRUE(r.wait_idle());
    struct Step {
      const char* name;
      WindowCommand command;
      std::function<bool(const WindowFacts&)> holds;
    };
    const Step steps[] = {
        {"inner size", WindowCommand::inner_size({400, 250}),
         [](const WindowFacts& f) { return f.inner_size == ui::Vec2{400, 250}; }},
        {"outer position", WindowCommand::outer_position({100, 60}),
         [](const WindowFacts& f) { return f.outer_position == ui::Vec2{100, 60}; }},
        {"hide", WindowCommand::visible(false), [](const WindowFacts& f) { return !f.visible; }},
        {"show", WindowCommand::visible(true), [](const WindowFacts& f) { return f.visible; }},
        {"minimise", WindowCommand::minimize(), [](const WindowFacts& f) { return f.minimized; }},
    };
    for (const Step& step : steps) {
      const std::size_t before = r.frame_count();
      r.handle()->send(step.command);
      // A hidden window runs no frame, so paint_next_frame forces the one that the check needs.
      if (step.command == WindowCommand::visible(false)) {
        // A hidden window runs no frame; the command still took effect.
        EXPECT_TRUE(TestRun::wait_for([&] { return !IsWindowVisible(r.hwnd()); }, 5s)) << step.name;
        r.handle()->send(WindowCommand::paint_next_frame());
      }
      ASSERT_TRUE(r.wait_frames(before + 1)) << step.name;
      // frames()[before] is the first frame recorded after the command was sent.
      EXPECT_TRUE(step.holds(r.frames()[before].facts)) << step.name << " in the first frame after it";
      EXPECT_TRUE(r.wait_idle()) << step.name;
    }
  });
  ASSERT_TRUE(result) << result.error().text;
}

TEST(EventLoop, ACancelledCloseKeepsTheWindow) {
  TestRun run;
  // Each close request reaches the frame as close_requested, but the window stays.
  run.cancel_close = true;
  auto result = run.run(test_options(), [](TestRun& r) {
    ASSERT_TRUE(r.wait_idle());
    // Once from another thread, once from the window's close button.
    const std::function<void()> closes[] = {[&] { r.handle()->send(WindowCommand::close()); },
                                            [&] { PostMessageW(r.hwnd(), WM_CLOSE, 0, 0); }};
    for (const auto& close : closes) {
      const std::size_t before = r.frame_count();
      close();
      ASSERT_TRUE(r.wait_frames(before + 1));
      EXPECT_TRUE(r.frames()[before].facts.close_requested);
      ASSERT_TRUE(r.wait_idle());
      EXPECT_TRUE(IsWindow(r.hwnd()));
      EXPECT_TRUE(IsWindowVisible(r.hwnd()));
      r.handle()->request_repaint();
      ASSERT_TRUE(r.wait_frames(r.frame_count() + 1));
      // The next frame no longer carries the request, so a cancel does not repeat.
      EXPECT_FALSE(r.frames().back().facts.close_requested) << "the cancelled request is gone";
    }
    const auto calls = r.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "on_exit"), 0);
  });
  ASSERT_TRUE(result) << result.error().text;
  const auto calls = run.calls();
  // The run still ends with exactly one on_exit, and the window is destroyed.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "on_exit"), 1);
  EXPECT_FALSE(IsWindow(run.hwnd()));
}

TEST(EventLoop, ARepaintAskedForInOneSecondGivesOneFrameAboutOneSecondLater) {
  TestRun run;
  auto result = run.run(test_options(), [](TestRun& r) {
    ASSERT_TRUE(r.wait_idle());
    const std::size_t before = r.frame_count();
    const Clock::time_point asked = Clock::now();
    // The request comes from a separate thread, which is joined at once.
    std::thread([&] { r.handle()->request_repaint_after(1s); }).join();
    // The 2.5 s wait would catch any extra frame. Exactly one is expected, between 1 s and 1.8 s
    // after the request.
    std::this_thread::sleep_for(2500ms);
    const auto frames = r.frames();
    ASSERT_EQ(frames.size(), before + 1) << "one frame, none before it";
    const auto after = frames.back().at - asked;
    EXPECT_GE(after, 1s);
    EXPECT_LT(after, 1800ms) << "generous: Wine on a loaded machine";
  });
  ASSERT_TRUE(result) << result.error().text;
}

TEST(EventLoop, AHiddenWindowSleepsUntilWokenAndThenRunsOneFrame) {
  TestRun run;
  auto result = run.run(test_options(), [](TestRun& r) {
    ASSERT_TRUE(r.wait_idle());
    r.handle()->send(WindowCommand::visible(false));
    ASSERT_TRUE(TestRun::wait_for([&] { return !IsWindowVisible(r.hwnd()); }, 5s));
    // The loop must be asleep before the baseline counts are taken.
    ASSERT_TRUE(wait_loop_asleep(r));

    const std::size_t frames = r.frame_count();
    const std::uint64_t loops = iterations(r);
    std::this_thread::sleep_for(10s);
    EXPECT_EQ(r.frame_count(), frames) << "no frame while hidden with nothing pending";
    EXPECT_EQ(iterations(r), loops) << "the main thread slept in the message wait";

    r.handle()->request_repaint();
    // Neither an immediate nor a delayed repaint may wake a hidden window, even after 800 ms.
    r.handle()->request_repaint_after(200ms);
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(r.frame_count(), frames) << "repaints alone do not run a hidden window";
    EXPECT_EQ(iterations(r), loops) << "nor wake its thread";

    // The wake of the shell: paint the next frame, repaint, internal paint message.
    std::thread([&] {
      r.handle()->send(WindowCommand::paint_next_frame());
      r.handle()->request_repaint();
      wake_window(r.handle());
    }).join();
    ASSERT_TRUE(r.wait_frames(frames + 1));
    std::this_thread::sleep_for(1500ms);
    // The combined wake gives one frame and no more, still hidden and without creating a device.
    EXPECT_EQ(r.frame_count(), frames + 1) << "exactly one frame";
    EXPECT_FALSE(r.frames().back().facts.visible);
    EXPECT_FALSE(r.handle()->stats().has_device);
  });
  ASSERT_TRUE(result) << result.error().text;
}

TEST(EventLoop, AWindowHiddenOnItsFirstFrameNeverCreatesADevice) {
  TestRun run;
  // Hides on the first frame at a position far off-screen, so the window is not expected to appear
  // at any point.
  run.hide_on_first_frame = true;
  WindowOptions options = test_options();
  options.outer_position = ui::Vec2{-32000, -32000};
  auto result = run.run(options, [](TestRun& r) {
    ASSERT_TRUE(r.wait_frames(1));
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(IsWindowVisible(r.hwnd()));
    const LoopStats stats = r.handle()->stats();
    // One frame ran, and it created no device.
    EXPECT_EQ(stats.frames, 1u);
    EXPECT_EQ(stats.devices_created, 0u);
    EXPECT_FALSE(stats.has_device);
  });
  ASSERT_TRUE(result) << result.error().text;
}

// The colour the screen shows at the middle of the window's client area.
COLORREF pixel_in_window(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // Samples 20 pixels in from the bottom-right corner of the client area, converted to screen
  // coordinates.
  POINT p{(r.right - r.left) - 20, (r.bottom - r.top) - 20};
  ClientToScreen(hwnd, &p);
  // Reads what the screen shows, so the value reflects a presented frame rather than the app's own
  // state.
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

TEST(EventLoop, HidingReleasesTheDeviceAndShowingDrawsAgain) {
  TestRun run;
  // Scaled by 255, these give RGB(51, 153, 102), the colour expected below.
  run.clear = {0.2f, 0.6f, 0.4f, 1.0f};
  auto result = run.run(test_options(), [](TestRun& r) {
    ASSERT_TRUE(r.wait_idle());
    EXPECT_TRUE(r.handle()->stats().has_device);
    EXPECT_EQ(pixel_in_window(r.hwnd()), RGB(51, 153, 102));

    r.handle()->send(WindowCommand::visible(false));
    ASSERT_TRUE(TestRun::wait_for([&] { return !r.handle()->stats().has_device; }, 5s))
        << "hiding releases the device and the swap chain";

    r.handle()->send(WindowCommand::visible(true));
    ASSERT_TRUE(TestRun::wait_for([&] { return r.handle()->stats().has_device; }, 5s));
    ASSERT_TRUE(r.wait_idle());
    // Two devices: the first at start, and a new one after showing the window again.
    EXPECT_EQ(r.handle()->stats().devices_created, 2u);
    EXPECT_EQ(pixel_in_window(r.hwnd()), RGB(51, 153, 102)) << "the new device draws the clear colour";
  });
  ASSERT_TRUE(result) << result.error().text;
}

TEST(EventLoop, KeyboardAndPointerReachTheToolkit) {
  TestRun run;
  auto result = run.run(test_options(), [](TestRun& r) {
    ASSERT_TRUE(r.wait_idle());
    // Tab gives the button the focus, Space presses it.
    PostMessageW(r.hwnd(), WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(r.hwnd(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(TestRun::wait_for([&] { return r.button_focus_clicks() == 1; }, 5s));
    ASSERT_TRUE(r.wait_idle());

    // A press and release that arrive together still make a click.
    const float ppp = r.handle()->facts().pixels_per_point;
    // Window messages take pixels, so the point 60,170 is scaled; for example, at 1.5 it becomes
    // 90,255.
    const LPARAM at = MAKELPARAM(static_cast<int>(60 * ppp), static_cast<int>(170 * ppp));
    PostMessageW(r.hwnd(), WM_MOUSEMOVE, 0, at);
    PostMessageW(r.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(r.hwnd(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(TestRun::wait_for([&] { return r.button_focus_clicks() == 2; }, 5s));
  });
  ASSERT_TRUE(result) << result.error().text;
}

// Runs in a second process that sees a 150 % display from its first call on.
TEST(WindowScale, ChildAt150Percent) {
  // Only runs when the parent test sets this variable; otherwise it skips.
  if (!std::getenv("LWK_WINDOW_SCALE_CHILD")) GTEST_SKIP() << "runs only as the child of ScalesPointsToPixels";
  TestRun run;
  WindowOptions options = test_options();
  options.inner_size = {880, 640};
  options.outer_position = ui::Vec2{0, 0};
  auto result = run.run(options, [](TestRun& r) {
    ASSERT_TRUE(r.wait_frames(1));
    const WindowFacts facts = r.frames().front().facts;
    // 880x640 points at 1.5 gives a client area of 1320x960 pixels, while inner_size stays in
    // points.
    EXPECT_EQ(facts.pixels_per_point, 1.5f);
    EXPECT_EQ(facts.client_area.width, 1320);
    EXPECT_EQ(facts.client_area.height, 960);
    EXPECT_EQ(facts.inner_size, (ui::Vec2{880, 640}));
  });
  ASSERT_TRUE(result) << result.error().text;
}

TEST(WindowScale, ScalesPointsToPixels) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  DWORD old = 0;
  DWORD size = sizeof(old);
  const bool had = RegQueryValueExW(key, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old), &size) ==
                   ERROR_SUCCESS;
  // 144 dots per inch is 1.5 times the standard 96.
  const DWORD dpi = 144;
  RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));

  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=WindowScale.ChildAt150Percent";
  // The variable is set only around CreateProcessW, so the child inherits it and the parent's
  // environment is cleared again right after.
  SetEnvironmentVariableW(L"LWK_WINDOW_SCALE_CHILD", L"1");
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(L"LWK_WINDOW_SCALE_CHILD", nullptr);
  // Stays 99 if the child never started, so the exit-code check fails too.
  DWORD code = 99;
  if (started) {
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 120000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  // Restores the old value, or deletes the one written, before any assertion can end the test
  // early.
  if (had) RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old), sizeof(old));
  else RegDeleteValueW(key, L"LogPixels");
  RegCloseKey(key);
  ASSERT_TRUE(started);
  EXPECT_EQ(code, 0u) << "the child's checks failed";
}

}  // namespace
}  // namespace lwk::window
