#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "accessibility/access_bridge.h"

struct IRawElementProviderSimple;

namespace lwk::accessibility {

class RootProvider;

// The UI Automation provider of one window: the window is the fragment root and each
// record of the last published frame a fragment under it. Clients may call it on any
// thread; it reads the bridge's snapshot and queues clicks through it.
class UiaProvider {
 public:
  UiaProvider(void* hwnd, std::shared_ptr<AccessBridge> bridge);
  ~UiaProvider();
  UiaProvider(const UiaProvider&) = delete;
  UiaProvider& operator=(const UiaProvider&) = delete;

  // The window's WM_GETOBJECT: the result to return when the request is for UI
  // Automation, nothing when the window should pass it on.
  std::optional<std::intptr_t> on_get_object(std::uintptr_t wparam, std::intptr_t lparam);

  // UI thread, after `AccessBridge::publish`; costs nothing while no client listens.
  void raise_events(const TreeChange& change);

  // The fragment root, for clients in this process. Not add-refed.
  IRawElementProviderSimple* root() const;

 private:
  void* hwnd_;
  RootProvider* root_;  // one reference held
};

}  // namespace lwk::accessibility
