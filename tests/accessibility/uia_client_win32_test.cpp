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

// A node of UI Automation's client side, released when dropped.
class Node {
 public:
  Node() = default;
  explicit Node(HUIANODE handle) : handle_(handle) {}
  Node(Node&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Node& operator=(Node&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Node() {
    if (handle_) UiaNodeRelease(handle_);
  }

  HUIANODE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  Node navigate(NavigateDirection direction) const {
    Condition any;
    CacheRequest request{&any};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    const HRESULT hr = UiaNavigate(handle_, direction, &any, &request, &data, &structure);
    SysFreeString(structure);
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr) || !data) return Node();
    LONG at[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    SafeArrayGetElement(data, at, &v);
    HUIANODE node = nullptr;
    // The node's reference passes from the array's element to us.
    EXPECT_EQ(UiaHUiaNodeFromVariant(&v, &node), S_OK);
    SafeArrayDestroy(data);
    return Node(node);
  }

  VARIANT property(PROPERTYID id) const {
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(UiaGetPropertyValue(handle_, id, &v), S_OK) << id;
    return v;
  }
  std::wstring name() const {
    VARIANT v = property(UIA_NamePropertyId);
    std::wstring out = v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
    VariantClear(&v);
    return out;
  }
  int control_type() const {
    VARIANT v = property(UIA_ControlTypePropertyId);
    return v.vt == VT_I4 ? v.lVal : -1;
  }

 private:
  HUIANODE handle_ = nullptr;
};


void walk(const Node& parent, int depth, std::vector<SeenControl>& seen) {
  for (Node child = parent.navigate(NavigateDirection_FirstChild); child;
       child = child.navigate(NavigateDirection_NextSibling)) {
    seen.push_back({child.name(), child.control_type(), depth});
    walk(child, depth + 1, seen);
  }
}

// A client in the way screen readers are one: UI Automation's client side reaches the
// window by its handle (WM_GETOBJECT on the window's thread) and the controls through
// the provider's tree.
class UiaClientTest : public ::testing::Test {
 protected:
  UiaClientTest() { bridge->publish(sample_records(), SAMPLE_MAPPING); }

  Node window_node() {
    HUIANODE node = nullptr;
    EXPECT_EQ(UiaNodeFromHandle(window.hwnd(), &node), S_OK);
    return Node(node);
  }
  Node find(const std::wstring& name) { return find_in(window_node(), name); }
  static Node find_in(const Node& parent, const std::wstring& name) {
    for (Node child = parent.navigate(NavigateDirection_FirstChild); child;
         child = child.navigate(NavigateDirection_NextSibling)) {
      if (child.name() == name) return child;
      if (Node found = find_in(child, name)) return found;
    }
    return Node();
  }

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
