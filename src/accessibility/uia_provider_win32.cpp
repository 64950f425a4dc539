/*
 * Exposes the accessibility tree to UI Automation clients as COM objects. One RootProvider answers
 * for the window as fragment root, and an ElementProvider, made fresh for each navigation, hit
 * test or focus query, stands for one record by toolkit id. Every query reads the bridge's latest
 * snapshot, so no provider caches records, and a vanished id yields UIA_E_ELEMENTNOTAVAILABLE.
 * Actions become bridge clicks carried out in a later frame. UiaProvider owns the root's first
 * reference, answers root object requests, turns a TreeChange into events and disconnects the root
 * when destroyed.
 */
#include "accessibility/uia_provider_win32.h"

#include <atomic>
#include <string>

#include "accessibility/uia_core_win32.h"
#include "accessibility/uia_roles.h"
#include "log/log.h"
#include "platform/error.h"
#include "platform/text_win32.h"

namespace lwk::accessibility {
namespace {

constexpr std::string_view LOG_TARGET = "Lullwick::accessibility";

using Snapshot = AccessBridge::Snapshot;

// Stores object and adds a reference for the caller, as COM out parameters require. A null object
// gives S_OK with a null result, which the methods here use to say there is no such element.
template <typename T>
HRESULT hand_out(T* object, T** out) {
  *out = object;
  if (object) object->AddRef();
  return S_OK;
}

void set_bool(VARIANT* v, bool value) {
  v->vt = VT_BOOL;
  v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// vt is set only once the allocation succeeds, so on E_OUTOFMEMORY the VARIANT stays VT_EMPTY as
// every caller first set it.
HRESULT set_text(VARIANT* v, std::wstring_view wide) {
  v->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!v->bstrVal) return E_OUTOFMEMORY;
  v->vt = VT_BSTR;
  return S_OK;
}

}  // namespace

class ElementProvider;

// Without COM threading UI Automation calls the providers on threads of its own; with
// it, the window's thread would need a COM apartment (Wine then fails every request).
// Both provider classes are free-threaded: they read immutable snapshots.
constexpr ProviderOptions PROVIDER_OPTIONS = ProviderOptions_ServerSideProvider;

// The interfaces both provider classes answer for.
template <typename Self>
void* fragment_interface(Self* self, REFIID riid) {
  // IUnknown is answered through IRawElementProviderSimple so that every query for it yields the
  // same pointer; the explicit cast is needed because several bases derive from IUnknown.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IRawElementProviderSimple))
    return static_cast<IRawElementProviderSimple*>(self);
  if (riid == __uuidof(IRawElementProviderFragment)) return static_cast<IRawElementProviderFragment*>(self);
  return nullptr;
}

// Reference counting shared by the two provider classes.
template <typename Self>
class ComObject {
 public:
  // The count starts at 1, so whoever calls new owns one reference and must Release it exactly
  // once.
  ULONG add_ref() { return ++refs_; }
  ULONG release() {
    const ULONG left = --refs_;
    // Deletes through the derived type so that Self's destructor runs; for ElementProvider that
    // releases its root.
    if (left == 0) delete static_cast<Self*>(this);
    return left;
  }
  // found is the already cast interface pointer; a reference is added only on success, and the
  // result stays null on E_NOINTERFACE.
  HRESULT query(void* found, void** out) {
    *out = found;
    if (!found) return E_NOINTERFACE;
    add_ref();
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

class RootProvider final : public IRawElementProviderSimple,
                           public IRawElementProviderFragment,
                           public IRawElementProviderFragmentRoot,
                           public ComObject<RootProvider> {
 public:
  // Holds a raw window handle and a shared bridge; the root outlives its elements because each
  // element holds a reference on it.
  RootProvider(HWND hwnd, std::shared_ptr<AccessBridge> bridge) : hwnd_(hwnd), bridge_(std::move(bridge)) {}

  const std::shared_ptr<AccessBridge>& bridge() const { return bridge_; }
  IRawElementProviderFragment* element(std::optional<std::size_t> index, const Snapshot& snapshot);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    // The root adds the fragment-root interface to the set both provider classes share.
    void* found = fragment_interface(this, riid);
    if (!found && riid == __uuidof(IRawElementProviderFragmentRoot))
      found = static_cast<IRawElementProviderFragmentRoot*>(this);
    return query(found, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }

  // IRawElementProviderSimple: the window's own provider gives its type and rectangle.
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
    *out = PROVIDER_OPTIONS;
    return S_OK;
  }
  // The window itself offers no patterns: S_OK with a null provider.
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** out) override {
    *out = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    out->vt = VT_EMPTY;
    // Windows' window provider names the window after its title; Wine's does not.
    if (property == UIA_NamePropertyId) {
      // The buffer leaves room for the terminating null; resize then trims to the count
      // GetWindowTextW copied, which is 0, an empty name, when the call fails.
      std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
      title.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, title.data(), static_cast<int>(title.size()))));
      return set_text(out, title);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
    // Host properties come from the platform's own provider for this window.
    return UiaHostProviderFromHwnd(hwnd_, out);
  }

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
    // Only first and last child are answered; any other direction leaves the result null.
    const auto snapshot = bridge_->snapshot();
    const AccessTree& tree = snapshot->tree;
    *out = nullptr;
    if (direction == NavigateDirection_FirstChild) *out = element(tree.first_child(AccessTree::ROOT), *snapshot);
    if (direction == NavigateDirection_LastChild) *out = element(tree.last_child(AccessTree::ROOT), *snapshot);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    *out = nullptr;  // the window's own runtime id serves
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
    *out = {};  // the window's own rectangle serves
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    *out = nullptr;
    return S_OK;
  }
  // Accepted and ignored for the window.
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override { return hand_out<IRawElementProviderFragmentRoot>(this, out); }

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
    // Tree and mapping come from one snapshot, so a hit test never mixes one frame's layout with
    // another frame's window position.
    const auto snapshot = bridge_->snapshot();
    *out = element(snapshot->tree.at(to_points(x, y, snapshot->mapping)), *snapshot);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
    // The focused record of the latest frame, or null when nothing has focus.
    const auto snapshot = bridge_->snapshot();
    *out = element(snapshot->tree.focused(), *snapshot);
    return S_OK;
  }

 private:
  HWND hwnd_;
  // Snapshots are read from it on whatever thread a client calls.
  std::shared_ptr<AccessBridge> bridge_;
};

// One record, named by its toolkit id: every call looks the id up in the last published
// frame, so the object stays valid while the control exists and fails once it is gone.
class ElementProvider final : public IRawElementProviderSimple,
                              public IRawElementProviderFragment,
                              public uia::IInvokeProvider,
                              public uia::IToggleProvider,
                              public uia::ISelectionItemProvider,
                              public uia::IValueProvider,
                              public ComObject<ElementProvider> {
 public:
  // Each element holds a reference on the root, so root_ stays valid even after UiaProvider has
  // released its own.
  ElementProvider(RootProvider* root, ui::Id id) : root_(root), id_(id) { root_->AddRef(); }
  ~ElementProvider() { root_->Release(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    void* found = fragment_interface(this, riid);
    // Patterns are looked up only for interfaces the shared set did not answer. Once the record is
    // gone p is empty, so pattern interfaces then fail with E_NOINTERFACE.
    const auto p = found ? std::nullopt : current_patterns();
    if (p && riid == uia::IID_INVOKE_PROVIDER && p->invoke) found = static_cast<uia::IInvokeProvider*>(this);
    if (p && riid == uia::IID_TOGGLE_PROVIDER && p->toggle) found = static_cast<uia::IToggleProvider*>(this);
    if (p && riid == uia::IID_SELECTION_ITEM_PROVIDER && p->selection_item)
      found = static_cast<uia::ISelectionItemProvider*>(this);
    if (p && riid == uia::IID_VALUE_PROVIDER && p->value) found = static_cast<uia::IValueProvider*>(this);
    return query(found, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
    *out = PROVIDER_OPTIONS;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    *out = nullptr;
    const auto p = current_patterns();
    // A vanished record fails; a present record without the pattern gets S_OK and a null provider.
    if (!p) return UIA_E_ELEMENTNOTAVAILABLE;
    IUnknown* provider = nullptr;
    if (pattern == UIA_InvokePatternId && p->invoke) provider = static_cast<uia::IInvokeProvider*>(this);
    if (pattern == UIA_TogglePatternId && p->toggle) provider = static_cast<uia::IToggleProvider*>(this);
    if (pattern == UIA_SelectionItemPatternId && p->selection_item)
      provider = static_cast<uia::ISelectionItemProvider*>(this);
    if (pattern == UIA_ValuePatternId && p->value) provider = static_cast<uia::IValueProvider*>(this);
    // Returned through IUnknown, with a reference added for the caller.
    return hand_out(provider, out);
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    // Preset to VT_EMPTY, so unknown properties and absent states return S_OK with no value.
    out->vt = VT_EMPTY;
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    switch (property) {
      case UIA_NamePropertyId: return set_text(out, to_wide(node->label));
      case UIA_ControlTypePropertyId:
        out->vt = VT_I4;
        // control_type maps the toolkit role to one of the control type ids.
        out->lVal = static_cast<LONG>(control_type(node->role));
        return S_OK;
      case UIA_IsEnabledPropertyId: set_bool(out, node->enabled); return S_OK;
      case UIA_HasKeyboardFocusPropertyId: set_bool(out, node->focused); return S_OK;
      case UIA_IsKeyboardFocusablePropertyId: set_bool(out, keyboard_focusable(node->role)); return S_OK;
      case UIA_ValueValuePropertyId:
        // An empty value string means the record has no value, reported as no property rather than
        // empty text.
        if (!node->value.empty()) return set_text(out, to_wide(node->value));
        return S_OK;
      case UIA_ValueIsReadOnlyPropertyId:
        // Read-only is reported only for records that carry a value; for others the property stays
        // empty.
        if (!node->value.empty()) set_bool(out, true);
        return S_OK;
      case UIA_ToggleToggleStatePropertyId:
        // checked is optional: records that are not toggles leave the property empty.
        if (node->checked) {
          out->vt = VT_I4;
          out->lVal = *node->checked ? uia::ToggleState_On : uia::ToggleState_Off;
        }
        return S_OK;
      case UIA_SelectionItemIsSelectedPropertyId:
        if (node->selected) set_bool(out, *node->selected);
        return S_OK;
      default: return S_OK;
    }
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
    *out = nullptr;
    return S_OK;
  }

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
    *out = nullptr;
    const auto snapshot = root_->bridge()->snapshot();
    const AccessTree& tree = snapshot->tree;
    // Each call resolves the id again in the current frame, so navigation from an element whose
    // record is gone fails instead of walking an old tree.
    const auto index = tree.find(id_);
    if (!index) return UIA_E_ELEMENTNOTAVAILABLE;
    switch (direction) {
      case NavigateDirection_Parent:
        // A top-level record's parent is the root itself, handed out with an extra reference;
        // other results are fresh elements, or null past the edges.
        if (tree.parent(*index) == AccessTree::ROOT) return hand_out<IRawElementProviderFragment>(root_, out);
        *out = root_->element(tree.parent(*index), *snapshot);
        break;
      case NavigateDirection_NextSibling: *out = root_->element(tree.next_sibling(*index), *snapshot); break;
      case NavigateDirection_PreviousSibling: *out = root_->element(tree.previous_sibling(*index), *snapshot); break;
      case NavigateDirection_FirstChild: *out = root_->element(tree.first_child(*index), *snapshot); break;
      case NavigateDirection_LastChild: *out = root_->element(tree.last_child(*index), *snapshot); break;
    }
    return S_OK;
  }
  // Example: an id value of 0x500000007 gives {UiaAppendRuntimeId, 7, 5}: the low half first, then
  // the high half shifted down, each cast to int.
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    // Appended to the window's id: unique among this window's controls, stable per toolkit id.
    const int parts[] = {UiaAppendRuntimeId, static_cast<int>(id_.value & 0xffffffffu),
                         static_cast<int>(id_.value >> 32)};
    *out = SafeArrayCreateVector(VT_I4, 0, 3);
    if (!*out) return E_OUTOFMEMORY;
    // The index is passed by pointer, as SafeArrayPutElement takes it; each int is written into
    // the array.
    for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(*out, &i, const_cast<int*>(&parts[i]));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
    *out = {};
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    // In screen pixels, converted with the mapping of the same snapshot the bounds came from.
    const ScreenRect r = to_screen(node->bounds, snapshot->mapping);
    *out = {r.left, r.top, r.width, r.height};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    *out = nullptr;
    return S_OK;
  }
  // Keyboard focus moves only with the keyboard: the toolkit takes no focus requests
  // from outside a frame.
  HRESULT STDMETHODCALLTYPE SetFocus() override { return UIA_E_NOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
    return hand_out<IRawElementProviderFragmentRoot>(root_, out);
  }

  // Patterns: each action is a click in the next frame, as a pointer click would be.
  HRESULT STDMETHODCALLTYPE Invoke() override { return click(); }
  // Toggling is a click; the new state appears only after the next frame is published.
  HRESULT STDMETHODCALLTYPE Toggle() override { return click(); }
  HRESULT STDMETHODCALLTYPE get_ToggleState(uia::ToggleState* out) override {
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    *out = node->checked.value_or(false) ? uia::ToggleState_On : uia::ToggleState_Off;
    return S_OK;
  }
  // Select and AddToSelection both ask for the selected state; a click happens only when that
  // state differs.
  HRESULT STDMETHODCALLTYPE Select() override { return select(true); }
  HRESULT STDMETHODCALLTYPE AddToSelection() override { return select(true); }
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return select(false); }
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    *out = node->selected.value_or(false);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
    *out = nullptr;
    return S_OK;
  }
  // Values are read-only here, as get_IsReadOnly always reports.
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR) override { return UIA_E_INVALIDOPERATION; }
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
    *out = nullptr;
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    // A record without a value yields an empty string, not a null one.
    const std::wstring wide = to_wide(node->value);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
    *out = TRUE;
    return S_OK;
  }

 private:
  // The pointer aims into the snapshot's vector, so it is valid only while the caller holds that
  // snapshot, as each caller does in a local.
  const ui::AccessNode* find(const Snapshot& snapshot) const {
    const auto index = snapshot.tree.find(id_);
    return index ? &snapshot.tree.node(*index) : nullptr;
  }
  // Takes and drops a snapshot of its own; Patterns is returned by value, so nothing points into
  // it.
  std::optional<Patterns> current_patterns() const {
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return std::nullopt;
    return patterns(*node);
  }
  // Enabled is checked against this snapshot, while bridge->click reads the latest one; if a frame
  // published in between dropped the record, the result is ELEMENTNOTAVAILABLE.
  HRESULT click() {
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    if (!node->enabled) return UIA_E_ELEMENTNOTENABLED;
    return root_->bridge()->click(id_) ? S_OK : UIA_E_ELEMENTNOTAVAILABLE;
  }
  // A click flips a selection; a radio button cannot be taken out of its group's.
  HRESULT select(bool want) {
    const auto snapshot = root_->bridge()->snapshot();
    const ui::AccessNode* node = find(*snapshot);
    if (!node) return UIA_E_ELEMENTNOTAVAILABLE;
    // Example: RemoveFromSelection on a selected SelectableCell fails; Select on an unselected
    // record clicks once; asking for the current state does nothing.
    const bool selected = node->selected.value_or(false);
    if (selected == want) return S_OK;
    if (!want && node->role == ui::Role::SelectableCell) return UIA_E_INVALIDOPERATION;
    return click();
  }

  RootProvider* root_;
  ui::Id id_;
};

// The new element's creation reference passes to the caller's out parameter; an empty index gives
// null, meaning no element.
IRawElementProviderFragment* RootProvider::element(std::optional<std::size_t> index, const Snapshot& snapshot) {
  if (!index) return nullptr;
  return new ElementProvider(this, snapshot.tree.node(*index).id);
}

// The root's creation reference belongs to UiaProvider and is released in its destructor.
UiaProvider::UiaProvider(void* hwnd, std::shared_ptr<AccessBridge> bridge)
    : hwnd_(hwnd), root_(new RootProvider(static_cast<HWND>(hwnd), std::move(bridge))) {}

UiaProvider::~UiaProvider() {
  // Clients may still hold the providers; they keep answering from the bridge, but UI
  // Automation lets go of them now.
  if (const HRESULT hr = UiaDisconnectProvider(root_); FAILED(hr))
    log::warn(LOG_TARGET, "disconnecting the accessibility provider failed ({})", os_error_text(static_cast<uint32_t>(hr)));
  // Drops UiaProvider's reference; the root is deleted only after clients and elements have
  // released theirs.
  root_->Release();
}

std::optional<std::intptr_t> UiaProvider::on_get_object(std::uintptr_t wparam, std::intptr_t lparam) {
  // Only the UI Automation root object id is answered; any other id gives nullopt.
  if (static_cast<long>(lparam) != UiaRootObjectId) return std::nullopt;
  // The result is passed back as the message's return value.
  return UiaReturnRawElementProvider(static_cast<HWND>(hwnd_), wparam, lparam, root_);
}

void UiaProvider::raise_events(const TreeChange& change) {
  // Nothing is raised for an unchanged frame or when no client listens, which also skips creating
  // a focus element.
  if ((!change.structure && !change.focus) || !UiaClientsAreListening()) return;
  if (change.structure) {
    // The root's children are invalidated as a whole, without naming what changed, so clients read
    // the tree again from the root.
    if (const HRESULT hr = UiaRaiseStructureChangedEvent(root_, uia::STRUCTURE_CHILDREN_INVALIDATED, nullptr, 0);
        FAILED(hr))
      log::warn(LOG_TARGET, "raising a structure change failed ({})", os_error_text(static_cast<uint32_t>(hr)));
  }
  if (change.focus) {
    // A temporary element for the newly focused id; its creation reference is dropped once the
    // event has been raised.
    ElementProvider* element = new ElementProvider(root_, *change.focus);
    if (const HRESULT hr = UiaRaiseAutomationEvent(element, uia::FOCUS_CHANGED_EVENT); FAILED(hr))
      log::warn(LOG_TARGET, "raising a focus change failed ({})", os_error_text(static_cast<uint32_t>(hr)));
    element->Release();
  }
}

// Non-owning: no reference is added for the caller.
IRawElementProviderSimple* UiaProvider::root() const { return root_; }

}  // namespace lwk::accessibility
