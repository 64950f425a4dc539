#pragma once
// What a click in the tray asks for, and how the menu ids and icon events map to it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/engine_command.h"
#include "ui/text_table.h"

namespace lwk {

struct TrayCommand {
  struct Engine {
    EngineCommand command;
    bool operator==(const Engine&) const = default;
  };
  // Pause when the menu offers "Pause", resume when it offers "Resume".
  struct Toggle {
    bool operator==(const Toggle&) const = default;
  };
  struct Open {
    bool operator==(const Open&) const = default;
  };
  // The release page of the announced version, else the window.
  struct Update {
    bool operator==(const Update&) const = default;
  };
  struct Quit {
    bool operator==(const Quit&) const = default;
  };

  using Value = std::variant<Engine, Toggle, Open, Update, Quit>;
  Value value;

  template <typename T>
    requires std::is_constructible_v<Value, T&&>
  TrayCommand(T&& v) : value(std::forward<T>(v)) {}  // NOLINT(google-explicit-constructor)

  bool operator==(const TrayCommand&) const = default;
};

struct PauseOption {
  std::uint32_t minutes;
  Text label;
};

inline constexpr std::array<PauseOption, 3> PAUSE_OPTIONS = {{
    {30, Text::tray_30_minutes},
    {60, Text::tray_1_hour},
    {120, Text::tray_2_hours},
}};

// "pause:" and the minutes: the id of a pause choice in the menu.
std::string pause_item_id(const PauseOption& option);

// What a clicked menu item asks for; nothing for an id that matches no item.
std::optional<TrayCommand> tray_menu_command(std::string_view id);

// An event of the icon itself, as the notification area reports it.
struct TrayIconEvent {
  enum class Kind : std::uint8_t { Click, DoubleClick, Enter, Move, Leave };
  enum class Button : std::uint8_t { None, Left, Right, Middle };

  Kind kind = Kind::Move;
  Button button = Button::None;
  bool released = false;  // for a click: the button went up (else down)

  bool operator==(const TrayIconEvent&) const = default;
};

// Only a left click, once released, asks for something: the window.
std::optional<TrayCommand> tray_icon_command(const TrayIconEvent& event);

}  // namespace lwk
