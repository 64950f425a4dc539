#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sample_records.h"
#include "test_window_win32.h"
#include "uia_client_win32.h"

namespace lwk::accessibility {
namespace {

using namespace test;
using namespace uia_client;

// A client in the way screen readers are one: UI Automation's client side reaches the
// window by its handle (WM_GETOBJECT on the window's thread) and the controls through
// the provider's tree.
class UiaClientTest : public ::testing::Test {
 protected:
  UiaClientTest() { bridge->publish(sample_records(), SAMPLE_MAPPING); }

  Node window_node() { return node_of_window(window.hwnd()); }
  Node find(const std::wstring& name) { return uia_client::find(window_node(), name); }

  std::shared_ptr<AccessBridge> bridge = std::make_shared<AccessBridge>([](Id) {});
  TestWindow window{bridge};
};

TEST_F(UiaClientTest, AClientWalksTheWindowsControlsWithTheirNamesAndControlTypes) {
  const Node root = window_node();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.name(), L"Accessibility test window");

  std::vector<SeenControl> seen;
  walk(root, 0, seen);
  EXPECT_EQ(seen, sample_tree());
}

std::vector<int> runtime_id(const Node& node) {
  VARIANT v = node.property(UIA_RuntimeIdPropertyId);
  std::vector<int> parts;
  if (v.vt == (VT_ARRAY | VT_I4)) {
    parts.resize(v.parray->rgsabound[0].cElements);
    for (LONG i = 0; i < static_cast<LONG>(parts.size()); ++i) SafeArrayGetElement(v.parray, &i, &parts[i]);
  }
  VariantClear(&v);
  return parts;
}

bool flag(const Node& node, PROPERTYID id) {
  VARIANT v = node.property(id);
  return v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE;
}

TEST_F(UiaClientTest, AClientSeesFocusAndStableRuntimeIdsAndFollowsTheNextFrame) {
  const Node active = find(L"Active");
  const Node move_now = find(L"Move now");
  ASSERT_TRUE(active);
  ASSERT_TRUE(move_now);
  EXPECT_TRUE(flag(active, UIA_HasKeyboardFocusPropertyId));
  EXPECT_FALSE(flag(move_now, UIA_HasKeyboardFocusPropertyId));
  EXPECT_TRUE(flag(move_now, UIA_IsEnabledPropertyId));

  const std::vector<int> id = runtime_id(active);
  ASSERT_FALSE(id.empty());
  EXPECT_NE(runtime_id(move_now), id);

  // Another frame: the switch went off, the focus moved on and the check box is gone.
  auto records = sample_records();
  records[1].checked = false;
  records[1].focused = false;
  records[7].focused = true;
  records.erase(records.begin() + 2);
  bridge->publish(records, SAMPLE_MAPPING);
  EXPECT_EQ(runtime_id(find(L"Active")), id);
  EXPECT_EQ(runtime_id(active), id);
  EXPECT_FALSE(flag(active, UIA_HasKeyboardFocusPropertyId));
  EXPECT_TRUE(flag(move_now, UIA_HasKeyboardFocusPropertyId));
  EXPECT_FALSE(find(L"Start with the system"));
}

}  // namespace
}  // namespace lwk::accessibility
