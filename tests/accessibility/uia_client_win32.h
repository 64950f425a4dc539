#pragma once
// The flat client functions of uiautomationcore.dll that the MinGW-w64 headers lack.
// Wine's UI Automation serves these; its IUIAutomation class object is a stub.

#include "accessibility/uia_core_win32.h"

namespace lwk::accessibility::uia_client {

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

}  // namespace lwk::accessibility::uia_client
