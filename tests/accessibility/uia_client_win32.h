/*
 * Declares the flat UI Automation client calls and wraps their node handles in a move-only Node
 * that releases its handle when destroyed, so tests can read a provider the way an outside client
 * does. navigate() and the property readers report failures through gtest expectations instead of
 * returning them, and an empty Node ends each loop. walk() and find() go depth first through
 * FirstChild and then NextSibling; walk() produces SeenControl entries to compare with
 * sample_tree().
 */
#pragma once
// The flat client functions of uiautomationcore.dll that the MinGW-w64 headers lack.
// Wine's UI Automation serves these; its IUIAutomation class object is a stub.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "accessibility/uia_core_win32.h"
#include "sample_records.h"

namespace lwk::accessibility::uia_client {

// Passed by address to UiaNavigate, so its layout has to match what the DLL reads; type 0 matches
// every element.
struct Condition {
  int type = 0;  // ConditionType_True
};

struct CacheRequest {
  Condition* view_condition = nullptr;
  int scope = 1;  // TreeScope_Element
  PROPERTYID* properties = nullptr;
  int property_count = 0;
  PATTERNID* patterns = nullptr;
  int pattern_count = 0;
  int element_mode = 1;  // AutomationElementMode_Full
};

extern "C" {
HRESULT WINAPI UiaNodeFromHandle(HWND hwnd, HUIANODE* node);
BOOL WINAPI UiaNodeRelease(HUIANODE node);
HRESULT WINAPI UiaGetPropertyValue(HUIANODE node, PROPERTYID property, VARIANT* value);
HRESULT WINAPI UiaNavigate(HUIANODE node, NavigateDirection direction, Condition* condition, CacheRequest* request,
                           SAFEARRAY** data, BSTR* tree_structure);
HRESULT WINAPI UiaHUiaNodeFromVariant(VARIANT* value, HUIANODE* node);
HRESULT WINAPI UiaGetPatternProvider(HUIANODE node, PATTERNID pattern, HUIAPATTERNOBJECT* object);
}

// A node of UI Automation's client side, released when dropped.
class Node {
 public:
  Node() = default;
  explicit Node(HUIANODE handle) : handle_(handle) {}
  Node(Node&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Node& operator=(Node&& other) noexcept {
    // Swapping hands the old handle to other, whose destructor then releases it.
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
    // Any node passes the condition and the cache holds just the element, so the first cell of the
    // result array is the node.
    const HRESULT hr = UiaNavigate(handle_, direction, &any, &request, &data, &structure);
    SysFreeString(structure);
    EXPECT_EQ(hr, S_OK);
    // Success with no array means no node lies in that direction; the empty Node returned ends a
    // walk loop.
    if (FAILED(hr) || !data) return Node();
    // Indexes row 0, column 0 of the two-dimensional result.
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

  // The caller owns the returned VARIANT and must clear it.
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
    // -1 marks a missing or non-integer control type; a VT_I4 needs no clearing.
    return v.vt == VT_I4 ? v.lVal : -1;
  }

 private:
  HUIANODE handle_ = nullptr;
};


// depth is 0 for the window's direct children, as sample_tree() counts it.
inline void walk(const Node& parent, int depth, std::vector<test::SeenControl>& seen) {
  for (Node child = parent.navigate(NavigateDirection_FirstChild); child;
       child = child.navigate(NavigateDirection_NextSibling)) {
    seen.push_back({child.name(), child.control_type(), depth});
    walk(child, depth + 1, seen);
  }
}

// Pre-order search: the first control with exactly that name wins, and an empty Node means none
// was found.
inline Node find(const Node& parent, const std::wstring& name) {
  for (Node child = parent.navigate(NavigateDirection_FirstChild); child;
       child = child.navigate(NavigateDirection_NextSibling)) {
    if (child.name() == name) return child;
    if (Node found = find(child, name)) return found;
  }
  return Node();
}

inline Node node_of_window(HWND hwnd) {
  HUIANODE node = nullptr;
  EXPECT_EQ(UiaNodeFromHandle(hwnd, &node), S_OK);
  return Node(node);
}

}  // namespace lwk::accessibility::uia_client
