/*
 * Tests make_window_hook_host over a WindowHooks registry. The hook set on the host receives each
 * dispatched message of that window, and its result becomes the dispatch result. Setting a null
 * hook detaches it, and so does destroying the host.
 */
#include <gtest/gtest.h>

#include "tray/tray_message_host.h"

namespace lwk {
namespace {

TEST(WindowHookHost, PassesTheMainWindowsMessagesToTheTrayUntilItLetsGo) {
  window::WindowHooks hooks;
  int window = 0;
  std::vector<unsigned> seen;
  {
    auto host = make_window_hook_host(hooks, &window);
    EXPECT_EQ(host->window(), &window);
    host->set_hook([&](const window::NativeMessage& m) -> std::optional<std::intptr_t> {
      seen.push_back(m.message);
      if (m.message == 7) return 70;
      return std::nullopt;
    });
    // Message 7 gets the hook's 70. Message 8 reaches the hook, but the hook declines.
    EXPECT_EQ(hooks.dispatch({&window, 7, 0, 0}), 70);
    EXPECT_EQ(hooks.dispatch({&window, 8, 0, 0}), std::nullopt);
    host->set_hook(nullptr);
    EXPECT_EQ(hooks.dispatch({&window, 7, 0, 0}), std::nullopt);
    host->set_hook([&](const window::NativeMessage& m) -> std::optional<std::intptr_t> {
      seen.push_back(m.message + 100);
      return std::nullopt;
    });
  }
  // The host is gone: so is its hook.
  EXPECT_EQ(hooks.dispatch({&window, 9, 0, 0}), std::nullopt);
  // Only 7 and 8 were seen. The dispatch after clearing reached no hook, and the second hook never
  // ran because the host was destroyed before message 9.
  EXPECT_EQ(seen, (std::vector<unsigned>{7, 8}));
}

}  // namespace
}  // namespace lwk
