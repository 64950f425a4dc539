/*
 * Exercises UiaProvider in the same process by calling its COM interfaces directly on a TestWindow
 * whose bridge holds the sample records. Elements are found the way a client finds them: by hit
 * testing the screen pixel at a record's centre. Patterns are fetched by pattern id and then
 * queried for their interface. The bridge's click callback feeds RecordedClicks, so actions can be
 * checked as the ids they click. Later tests publish edited records to check that element objects
 * outlive frames and follow their control's state.
 */
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <string>
#include <type_traits>

#include "accessibility/uia_core_win32.h"
#include "accessibility/uia_provider_win32.h"
#include "recorded_clicks.h"
#include "sample_records.h"
#include "test_window_win32.h"

namespace lwk::accessibility {
namespace {

using Microsoft::WRL::ComPtr;
using namespace test;


// The caller owns the result and must clear it.
VARIANT property(IRawElementProviderSimple* element, PROPERTYID id) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(element->GetPropertyValue(id, &v), S_OK);
  return v;
}

std::wstring name_of(IRawElementProviderSimple* element) {
  VARIANT v = property(element, UIA_NamePropertyId);
  std::wstring name = v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
  VariantClear(&v);
  return name;
}

// Gives null, plus a failed expectation, if the fragment lacks the simple interface.
ComPtr<IRawElementProviderSimple> simple(IRawElementProviderFragment* fragment) {
  ComPtr<IRawElementProviderSimple> s;
  EXPECT_EQ(fragment->QueryInterface(IID_PPV_ARGS(&s)), S_OK);
  return s;
}

// Provider calls as a client in this process makes them, on a window of sample records.
class UiaProviderTest : public ::testing::Test {
 protected:
  UiaProviderTest() { bridge->publish(sample_records(), SAMPLE_MAPPING); }

  ComPtr<IRawElementProviderFragmentRoot> root() {
    ComPtr<IRawElementProviderFragmentRoot> r;
    EXPECT_EQ(window.provider().root()->QueryInterface(IID_PPV_ARGS(&r)), S_OK);
    return r;
  }
  ComPtr<IRawElementProviderFragment> fragment() {
    ComPtr<IRawElementProviderFragment> f;
    EXPECT_EQ(window.provider().root()->QueryInterface(IID_PPV_ARGS(&f)), S_OK);
    return f;
  }
  // The element under the centre of a record, found as a client finds it by point.
  ComPtr<IRawElementProviderSimple> element(Id id) {
    // Reads the bridge's current snapshot, so after a publish the point follows the record's new
    // bounds.
    const auto snapshot = bridge->snapshot();
    const ui::Vec2 c = snapshot->tree.node(*snapshot->tree.find(id)).bounds.center();
    ComPtr<IRawElementProviderFragment> f;
    // Worked for MOVE_NOW: bounds 40..200 by 300..344 have the centre (120, 322), which maps to
    // (100 + 120 * 1.5, 50 + 322 * 1.5) = (280, 533).
    EXPECT_EQ(root()->ElementProviderFromPoint(SAMPLE_MAPPING.origin_x + c.x * SAMPLE_MAPPING.pixels_per_point,
                                               SAMPLE_MAPPING.origin_y + c.y * SAMPLE_MAPPING.pixels_per_point, &f),
              S_OK);
    EXPECT_NE(f, nullptr);
    return f ? simple(f.Get()) : nullptr;
  }
  // The pattern object as UI Automation gets it: asked for by id, then by interface.
  template <typename Pattern>
  ComPtr<Pattern> pattern(Id id, PATTERNID pattern_id) {
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(element(id)->GetPatternProvider(pattern_id, &unknown), S_OK);
    ComPtr<Pattern> p;
    // A pattern that is not offered leaves unknown null, and the returned pointer stays empty.
    if (unknown) {
      EXPECT_EQ(unknown->QueryInterface(iid<Pattern>(), reinterpret_cast<void**>(p.GetAddressOf())), S_OK);
    }
    return p;
  }
  template <typename Pattern>
  static const GUID& iid() {
    // Any other Pattern falls through to the value provider's id.
    if constexpr (std::is_same_v<Pattern, uia::IInvokeProvider>) return uia::IID_INVOKE_PROVIDER;
    else if constexpr (std::is_same_v<Pattern, uia::IToggleProvider>) return uia::IID_TOGGLE_PROVIDER;
    else if constexpr (std::is_same_v<Pattern, uia::ISelectionItemProvider>) return uia::IID_SELECTION_ITEM_PROVIDER;
    else return uia::IID_VALUE_PROVIDER;
  }

  // Declared before bridge and window because members are built in declaration order, so the
  // callback's clicks exists first; window is destroyed first and joins its thread before the
  // other two go.
  RecordedClicks clicks;
  std::shared_ptr<AccessBridge> bridge = std::make_shared<AccessBridge>([this](Id id) { clicks.post(id); });
  TestWindow window{bridge};
};

void walk(IRawElementProviderFragment* parent, int depth, std::vector<SeenControl>& seen) {
  ComPtr<IRawElementProviderFragment> child;
  // ASSERT_* in a void function returns from this call only, so the outer walk goes on.
  ASSERT_EQ(parent->Navigate(NavigateDirection_FirstChild, &child), S_OK);
  while (child) {
    auto s = simple(child.Get());
    VARIANT type = property(s.Get(), UIA_ControlTypePropertyId);
    seen.push_back({name_of(s.Get()), type.lVal, depth});
    walk(child.Get(), depth + 1, seen);
    ComPtr<IRawElementProviderFragment> next;
    ASSERT_EQ(child->Navigate(NavigateDirection_NextSibling, &next), S_OK);
    child = next;
  }
}

TEST_F(UiaProviderTest, TheTreeHoldsEveryRecordWithItsNameAndControlTypeAndTheCardAsTheirGroup) {
  std::vector<SeenControl> seen;
  walk(fragment().Get(), 0, seen);
  EXPECT_EQ(seen, sample_tree());

  // And back up: a control's parent is its card, the card's the window.
  ComPtr<IRawElementProviderFragment> active, card, top;
  // The heading shares the label Settings, but the parent of the switch must be the Group card,
  // and the card's parent must be the very root object, compared by pointer.
  ASSERT_EQ(element(ACTIVE).As(&active), S_OK);
  ASSERT_EQ(active->Navigate(NavigateDirection_Parent, &card), S_OK);
  EXPECT_EQ(name_of(simple(card.Get()).Get()), L"Settings");
  ASSERT_EQ(card->Navigate(NavigateDirection_Parent, &top), S_OK);
  EXPECT_EQ(simple(top.Get()).Get(), window.provider().root());
}

TEST_F(UiaProviderTest, ControlsReportTheirRectangleInScreenPixelsAndTheirStates) {
  ComPtr<IRawElementProviderFragment> move_now;
  ASSERT_EQ(element(MOVE_NOW).As(&move_now), S_OK);
  UiaRect r{};
  ASSERT_EQ(move_now->get_BoundingRectangle(&r), S_OK);
  // Worked: left 100 + 40 * 1.5 = 160, top 50 + 300 * 1.5 = 500, width (200 - 40) * 1.5 = 240,
  // height (344 - 300) * 1.5 = 66.
  EXPECT_DOUBLE_EQ(r.left, 100 + 40 * 1.5);
  EXPECT_DOUBLE_EQ(r.top, 50 + 300 * 1.5);
  EXPECT_DOUBLE_EQ(r.width, 160 * 1.5);
  EXPECT_DOUBLE_EQ(r.height, 44 * 1.5);

  // Starts at a value neither call should give, so a getter that wrote nothing would fail.
  uia::ToggleState state = uia::ToggleState_Indeterminate;
  ASSERT_EQ(pattern<uia::IToggleProvider>(ACTIVE, UIA_TogglePatternId)->get_ToggleState(&state), S_OK);
  EXPECT_EQ(state, uia::ToggleState_On);
  ASSERT_EQ(pattern<uia::IToggleProvider>(START_WITH_SYSTEM, UIA_TogglePatternId)->get_ToggleState(&state), S_OK);
  EXPECT_EQ(state, uia::ToggleState_Off);

  BOOL selected = FALSE;
  ASSERT_EQ(pattern<uia::ISelectionItemProvider>(SEGMENT_1, UIA_SelectionItemPatternId)->get_IsSelected(&selected),
            S_OK);
  EXPECT_TRUE(selected);

  BSTR value = nullptr;
  ASSERT_EQ(pattern<uia::IValueProvider>(START_TIME, UIA_ValuePatternId)->get_Value(&value), S_OK);
  EXPECT_EQ(std::wstring(value), L"08:00");
  SysFreeString(value);

  VARIANT focus = property(element(ACTIVE).Get(), UIA_HasKeyboardFocusPropertyId);
  EXPECT_EQ(focus.boolVal, VARIANT_TRUE);
  VARIANT enabled = property(element(MOVE_NOW).Get(), UIA_IsEnabledPropertyId);
  EXPECT_EQ(enabled.boolVal, VARIANT_TRUE);
  ComPtr<IRawElementProviderFragment> focused;
  // The root must report the focused record's element.
  ASSERT_EQ(root()->GetFocus(&focused), S_OK);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(name_of(simple(focused.Get()).Get()), L"Active");
}

TEST_F(UiaProviderTest, OnlyTheFittingPatternsAreOffered) {
  struct Case {
    Id id;
    PATTERNID pattern;
    bool offered;
  };
  // Buttons and links invoke, the switch and check box toggle, a segment only selects, and a label
  // offers a value only when it has one. The card is reached at its centre (680, 350), which no
  // control covers.
  const Case cases[] = {
      {MOVE_NOW, UIA_InvokePatternId, true},          {WEBSITE, UIA_InvokePatternId, true},
      {MOVE_NOW, UIA_TogglePatternId, false},         {ACTIVE, UIA_TogglePatternId, true},
      {ACTIVE, UIA_InvokePatternId, false},           {START_WITH_SYSTEM, UIA_TogglePatternId, true},
      {SEGMENT_2, UIA_SelectionItemPatternId, true},  {SEGMENT_2, UIA_InvokePatternId, false},
      {START_TIME, UIA_ValuePatternId, true},         {HEADING, UIA_ValuePatternId, false},
      {CARD, UIA_InvokePatternId, false},
  };
  for (const Case& c : cases) {
    ComPtr<IUnknown> unknown;
    // GetPatternProvider succeeds either way; a pattern that is not offered gives a null object.
    ASSERT_EQ(element(c.id)->GetPatternProvider(c.pattern, &unknown), S_OK);
    EXPECT_EQ(unknown != nullptr, c.offered) << c.pattern << " on " << c.id.value;
  }
}

TEST_F(UiaProviderTest, ActionsClickTheControlInTheNextFrame) {
  // Each action becomes a click through the bridge's callback; the clicks are checked together at
  // the end, in call order.
  ASSERT_EQ(pattern<uia::IInvokeProvider>(MOVE_NOW, UIA_InvokePatternId)->Invoke(), S_OK);
  ASSERT_EQ(pattern<uia::IToggleProvider>(ACTIVE, UIA_TogglePatternId)->Toggle(), S_OK);
  ASSERT_EQ(pattern<uia::ISelectionItemProvider>(SEGMENT_2, UIA_SelectionItemPatternId)->Select(), S_OK);
  // Selecting what is selected clicks nothing; a radio button cannot be unselected.
  ASSERT_EQ(pattern<uia::ISelectionItemProvider>(SEGMENT_1, UIA_SelectionItemPatternId)->Select(), S_OK);
  // The provider refuses to take the only selected segment out of the selection instead of
  // returning S_OK.
  EXPECT_EQ(pattern<uia::ISelectionItemProvider>(SEGMENT_1, UIA_SelectionItemPatternId)->RemoveFromSelection(),
            static_cast<HRESULT>(UIA_E_INVALIDOPERATION));

  EXPECT_EQ(clicks.take(), (std::vector<Id>{MOVE_NOW, ACTIVE, SEGMENT_2}));
}

TEST_F(UiaProviderTest, AnElementKeepsItsRuntimeIdAcrossFramesAndFailsOnceItsControlIsGone) {
  ComPtr<IRawElementProviderFragment> active;
  ASSERT_EQ(element(ACTIVE).As(&active), S_OK);
  const auto runtime_id = [](IRawElementProviderFragment* f) {
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(f->GetRuntimeId(&array), S_OK);
    std::vector<int> parts(array->rgsabound[0].cElements);
    for (LONG i = 0; i < static_cast<LONG>(parts.size()); ++i) SafeArrayGetElement(array, &i, &parts[i]);
    SafeArrayDestroy(array);
    return parts;
  };
  const std::vector<int> before = runtime_id(active.Get());
  ASSERT_EQ(before.size(), 3u);
  // The id must stay equal across the publishes below, both for this object and for one found
  // afresh.
  EXPECT_EQ(before[0], UiaAppendRuntimeId);

  // The next frame: the switch went off and moved; the same object reads the new state.
  auto records = sample_records();
  records[1].checked = false;
  // Moving the switch 10 points down also moves the centre that element() hits, so the fresh
  // lookup below finds it at its new place.
  records[1].bounds = records[1].bounds.translate({0, 10});
  bridge->publish(records, SAMPLE_MAPPING);
  EXPECT_EQ(runtime_id(active.Get()), before);
  ComPtr<IRawElementProviderFragment> again;
  ASSERT_EQ(element(ACTIVE).As(&again), S_OK);
  EXPECT_EQ(runtime_id(again.Get()), before);
  uia::ToggleState state = uia::ToggleState_On;
  ASSERT_EQ(pattern<uia::IToggleProvider>(ACTIVE, UIA_TogglePatternId)->get_ToggleState(&state), S_OK);
  EXPECT_EQ(state, uia::ToggleState_Off);

  // records[1] is still the switch, so this frame drops it; the kept object then fails with
  // UIA_E_ELEMENTNOTAVAILABLE, and the bridge refuses a click on that id.
  records.erase(records.begin() + 1);
  bridge->publish(records, SAMPLE_MAPPING);
  UiaRect r;
  EXPECT_EQ(active->get_BoundingRectangle(&r), static_cast<HRESULT>(UIA_E_ELEMENTNOTAVAILABLE));
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(simple(active.Get())->GetPatternProvider(UIA_TogglePatternId, &unknown),
            static_cast<HRESULT>(UIA_E_ELEMENTNOTAVAILABLE));
  EXPECT_EQ(bridge->click(ACTIVE), false);
}

TEST_F(UiaProviderTest, TheWindowAnswersOnlyTheUiAutomationObjectRequest) {
  // Other object ids fall through to DefWindowProcW in TestWindow's procedure and must give 0;
  // UiaRootObjectId must get the provider's nonzero reply.
  EXPECT_EQ(SendMessageW(window.hwnd(), WM_GETOBJECT, 0, OBJID_CLIENT), 0);
  EXPECT_NE(SendMessageW(window.hwnd(), WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId)), 0);
}

}  // namespace
}  // namespace lwk::accessibility
