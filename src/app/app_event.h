#pragma once
// One message for the App from another thread (or from the App's own tray handlers).

#include <type_traits>
#include <utility>
#include <variant>

#include "update/release.h"

namespace lwk {

struct AppEvent {
  // A second copy asked for the window, or the tray's "open".
  struct Show {
    bool operator==(const Show&) const = default;
  };
  struct Quit {
    bool operator==(const Quit&) const = default;
  };
  // The status itself waits in the inbox's latest status.
  struct StatusChanged {
    bool operator==(const StatusChanged&) const = default;
  };
  struct UpdateAvailable {
    Release release;
    bool operator==(const UpdateAvailable&) const = default;
  };
  struct EngineStopped {
    bool operator==(const EngineStopped&) const = default;
  };

  using Value = std::variant<Show, Quit, StatusChanged, UpdateAvailable, EngineStopped>;
  Value value;

  template <typename T>
    requires std::is_constructible_v<Value, T&&>
  AppEvent(T&& v) : value(std::forward<T>(v)) {}  // NOLINT(google-explicit-constructor)

  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(value);
  }

  bool operator==(const AppEvent&) const = default;
};

}  // namespace lwk
