/*
 * Declares by hand the shape that the provider code compiles and links against: C-linkage
 * functions, typed event and control type ids, interface ids, and four abstract pattern interfaces
 * derived from IUnknown. The structs carry no state; they are vtable layouts that the provider
 * implements and UI Automation calls through.
 */
#pragma once
// The UI Automation declarations of the Windows SDK that the MinGW-w64 headers lack:
// the pattern provider interfaces we implement, control type and event ids, and three
// functions of uiautomationcore.dll. The values are the SDK's.

#include <windows.h>
#include <ole2.h>

// A parameter of uiautomationcoreapi.h is named `new`.
#define new new_
#include <uiautomation.h>
#undef new

extern "C" {
// UiaProvider::raise_events calls this first and builds no events when it returns false.
BOOL WINAPI UiaClientsAreListening();
// The provider passes a null runtime id with length 0, together with the root provider.
HRESULT WINAPI UiaRaiseStructureChangedEvent(IRawElementProviderSimple* provider, int change_type, int* runtime_id,
                                             int runtime_id_length);
// Called once, from UiaProvider's destructor, on the root provider.
HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple* provider);
}

namespace lwk::accessibility::uia {

// The change type that raise_events passes with STRUCTURE_CHANGED_EVENT.
inline constexpr int STRUCTURE_CHILDREN_INVALIDATED = 2;

// Both event ids are raised only by UiaProvider::raise_events.
inline constexpr EVENTID STRUCTURE_CHANGED_EVENT = 20002;
inline constexpr EVENTID FOCUS_CHANGED_EVENT = 20005;

// Returned as the control type property of each ElementProvider; control_type decides which role
// gets which id.
inline constexpr CONTROLTYPEID BUTTON = 50000;
inline constexpr CONTROLTYPEID CHECK_BOX = 50002;
inline constexpr CONTROLTYPEID HYPERLINK = 50005;
inline constexpr CONTROLTYPEID PROGRESS_BAR = 50012;
inline constexpr CONTROLTYPEID RADIO_BUTTON = 50013;
inline constexpr CONTROLTYPEID TEXT = 50020;
inline constexpr CONTROLTYPEID GROUP = 50026;

// The provider writes only On or Off; Indeterminate is never reported.
enum ToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };

// {54fcb24b-e18e-47a2-b4d3-eccbe77599a2}
inline constexpr GUID IID_INVOKE_PROVIDER{0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
// {56d00bd0-c4f4-433c-a836-1a52a57e0892}
inline constexpr GUID IID_TOGGLE_PROVIDER{0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
// {2acad808-b2d4-452d-a407-91ff1ad167b2}
inline constexpr GUID IID_SELECTION_ITEM_PROVIDER{
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};
// {c7935180-6fb3-4201-b174-7df73adbf64a}
inline constexpr GUID IID_VALUE_PROVIDER{0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};

// Member order in each struct is the vtable order callers go through, so methods must not be
// reordered or inserted.
struct IInvokeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

struct IToggleProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* state) = 0;
};

// ElementProvider implements all five; get_SelectionContainer reports no container.
struct ISelectionItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};

struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* read_only) = 0;
};

}  // namespace lwk::accessibility::uia
