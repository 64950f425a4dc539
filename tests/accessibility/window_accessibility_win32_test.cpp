/*
 * Runs the window layer's real event loop with a two-control application on its own thread,
 * attaches accessibility in the creation callback, and checks the result from the test's thread.
 * The test first waits for the bridge's snapshot to hold both controls. It then walks them as a UI
 * Automation client through the window handle and checks the button's screen rectangle against the
 * client origin and scale. Last, it fires invoke and toggle and waits for the application to see
 * the clicks in a later frame.
 */
#include "accessibility/window_accessibility_win32.h"

#include <gtest/gtest.h>
#include <wrl/client.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "window/event_loop.h"
#include "ui/style.h"
#include "ui/widgets.h"
#include "uia_client_win32.h"

namespace lwk::accessibility {
namespace {

using Microsoft::WRL::ComPtr;
using namespace std::chrono_literals;

// Two controls of the main window, and what clicks on them did.
class TwoControls : public window::Application {
 public:
  // Called each frame; a clicked result counts a move or flips the switch. Both fields are atomic
  // because the test's thread reads them while the loop writes them.
  void ui(ui::Ui& root) override {
    if (ui::text_button(root, "Move now", ui::ButtonStyle::Primary, 0).clicked) ++moves;
    if (ui::toggle_switch(root, active, "Active").clicked) active = !active;
  }
  std::atomic<int> moves{0};
  std::atomic<bool> active{true};
};

template <typename Done>
bool wait_until(Done done) {
  // Polls every 10 ms and gives up after 10 s, returning false so the caller's expectation fails
  // instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The provider's element of the control named so, found by walking down from the root.
ComPtr<IRawElementProviderSimple> element_named(IRawElementProviderFragment* parent, const std::wstring& name) {
  // Looks only at direct children of parent and ignores the call results; gives null when no child
  // has the name.
  ComPtr<IRawElementProviderFragment> child;
  parent->Navigate(NavigateDirection_FirstChild, &child);
  for (; child;) {
    ComPtr<IRawElementProviderSimple> simple;
    child.As(&simple);
    VARIANT v;
    VariantInit(&v);
    simple->GetPropertyValue(UIA_NamePropertyId, &v);
    const bool found = v.vt == VT_BSTR && name == v.bstrVal;
    VariantClear(&v);
    if (found) return simple;
    ComPtr<IRawElementProviderFragment> next;
    child->Navigate(NavigateDirection_NextSibling, &next);
    child = next;
  }
  return nullptr;
}

// The window layer's real window and event loop on a thread of their own, with the
// accessibility attached as the application creator does it.
class WindowAccessibilityTest : public ::testing::Test {
 protected:
  WindowAccessibilityTest() {
    std::promise<void> attached;
    auto ready = attached.get_future();
    // The fixture fields are set inside the creation callback on the loop's thread before the
    // promise is fulfilled, so the test reads them only after the wait.
    loop_ = std::thread([this, &attached] {
      window::WindowOptions options;
      options.title = "Accessibility window";
      options.inner_size = {300, 200};
      options.outer_position = ui::Vec2{40, 40};
      options.renderer = window::Renderer::Warp;
      auto ran = window::run_event_loop(options, [&](window::CreationContext& creation) {
        ui::install_fonts(creation.ctx);
        ui::install_theme_styles(creation.ctx);
        access = attach_accessibility(creation);
        handle = creation.window;
        hwnd = static_cast<HWND>(creation.native_window);
        auto made = std::make_unique<TwoControls>();
        app = made.get();
        attached.set_value();
        return made;
      });
      if (!ran) ADD_FAILURE() << ran.error().text;
    });
    ready.wait_for(30s);
  }
  ~WindowAccessibilityTest() override {
    // Asks the window to close so the loop thread can finish before the join.
    if (handle) handle->send(window::WindowCommand::close());
    loop_.join();
  }

  ComPtr<IRawElementProviderSimple> element(const std::wstring& name) {
    ComPtr<IRawElementProviderFragment> root;
    access.provider->root()->QueryInterface(IID_PPV_ARGS(&root));
    return element_named(root.Get(), name);
  }

  WindowAccessibility access;
  std::shared_ptr<window::WindowHandle> handle;
  HWND hwnd = nullptr;
  TwoControls* app = nullptr;

 private:
  std::thread loop_;
};

TEST_F(WindowAccessibilityTest, ClientsSeeTheFramesControlsAndTheirActionsClickThem) {
  ASSERT_NE(app, nullptr);
  // The first frames may not have published yet; two nodes means both controls were reported.
  ASSERT_TRUE(wait_until([&] { return access.bridge->snapshot()->tree.nodes().size() == 2; }));

  // A client of UI Automation, through the window's WM_GETOBJECT.
  std::vector<test::SeenControl> seen;
  uia_client::walk(uia_client::node_of_window(hwnd), 0, seen);
  // Both controls sit at depth 0 because no card surrounds them.
  EXPECT_EQ(seen, (std::vector<test::SeenControl>{{L"Move now", uia::BUTTON, 0}, {L"Active", uia::CHECK_BOX, 0}}));

  // The button's rectangle lies in the window's client area, in screen pixels.
  ComPtr<IRawElementProviderFragment> move_now;
  ASSERT_EQ(element(L"Move now").As(&move_now), S_OK);
  UiaRect r{};
  ASSERT_EQ(move_now->get_BoundingRectangle(&r), S_OK);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  const float ppp = handle->facts().pixels_per_point;
  // Node 0 is the button, which ui() reports first.
  const ui::Rect bounds = access.bridge->snapshot()->tree.node(0).bounds;
  EXPECT_DOUBLE_EQ(r.left, origin.x + bounds.left * ppp);
  EXPECT_DOUBLE_EQ(r.top, origin.y + bounds.top * ppp);
  EXPECT_GT(r.width, 0);

  // Invoking and toggling click the controls in the loop's next frame.
  ComPtr<IUnknown> invoke;
  ASSERT_EQ(element(L"Move now")->GetPatternProvider(UIA_InvokePatternId, &invoke), S_OK);
  ASSERT_NE(invoke, nullptr);
  ASSERT_EQ(static_cast<uia::IInvokeProvider*>(invoke.Get())->Invoke(), S_OK);
  // Invoke only queues a click, so moves rises once the loop's next frame runs ui().
  EXPECT_TRUE(wait_until([&] { return app->moves == 1; }));

  ComPtr<IUnknown> toggle;
  ASSERT_EQ(element(L"Active")->GetPatternProvider(UIA_TogglePatternId, &toggle), S_OK);
  ASSERT_NE(toggle, nullptr);
  auto* active = static_cast<uia::IToggleProvider*>(toggle.Get());
  ASSERT_EQ(active->Toggle(), S_OK);
  // Reads the toggle state through the same pattern object until a new frame's record shows the
  // switch off; moves staying at 1 shows that the toggle clicked only the switch.
  EXPECT_TRUE(wait_until([&] {
    uia::ToggleState state = uia::ToggleState_On;
    return active->get_ToggleState(&state) == S_OK && state == uia::ToggleState_Off;
  }));
  EXPECT_FALSE(app->active);
  EXPECT_EQ(app->moves, 1);
}

}  // namespace
}  // namespace lwk::accessibility
