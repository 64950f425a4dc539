#pragma once
// What a view asks the application shell to do when the user clicks something. Views
// only append actions to the frame's list; the shell applies them in order once the
// whole window has been laid out, so drawing never has side effects.

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/engine_command.h"
#include "prefs/preferences.h"

namespace lwk {

// The footer's theme choice in the toolkit's own encoding of its looks.
enum class Look : std::uint8_t { Dark = 0, Light = 1 };

struct UiAction {
  // Views never append EngineCommand::Shutdown; only stopping the engine sends it.
  struct Engine {
    EngineCommand command;
    bool operator==(const Engine&) const = default;
  };
  // The wanted state of the start-up entry.
  struct SetAutostart {
    bool on = false;
    bool operator==(const SetAutostart&) const = default;
  };
  struct OpenAccessibilitySettings {
    bool operator==(const OpenAccessibilitySettings&) const = default;
  };
  struct OpenReleasePage {
    bool operator==(const OpenReleasePage&) const = default;
  };
  struct ToggleChangelog {
    bool operator==(const ToggleChangelog&) const = default;
  };
  struct SetLanguage {
    Language language = Language::English;
    bool operator==(const SetLanguage&) const = default;
  };
  struct SetTheme {
    Look look = Look::Light;
    bool operator==(const SetTheme&) const = default;
  };
  struct OpenWebsite {
    bool operator==(const OpenWebsite&) const = default;
  };
  struct HideToTray {
    bool operator==(const HideToTray&) const = default;
  };
  struct Quit {
    bool operator==(const Quit&) const = default;
  };

  using Value = std::variant<Engine, SetAutostart, OpenAccessibilitySettings, OpenReleasePage,
                             ToggleChangelog, SetLanguage, SetTheme, OpenWebsite, HideToTray, Quit>;

  Value value;

  // Implicit, so that views append a variant directly: `actions.push_back(UiAction::Quit{})`.
  template <typename T>
    requires std::is_constructible_v<Value, T&&>
  UiAction(T&& v) : value(std::forward<T>(v)) {}  // NOLINT(google-explicit-constructor)

  bool operator==(const UiAction&) const = default;
};

// Actions are copied freely within a frame; none owns text or heap memory.
static_assert(std::is_trivially_copyable_v<UiAction>);

}  // namespace lwk
