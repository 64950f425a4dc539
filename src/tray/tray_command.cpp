/*
 * Maps the ids of clicked menu items and the icon's own events to tray commands, and makes the ids
 * of the pause choices. A pause id is "pause:" followed by a minute count, and it is accepted only
 * when the count is one of PAUSE_OPTIONS.
 */
#include "tray/tray_command.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace lwk {
namespace {

constexpr std::string_view kPausePrefix = "pause:";

// A decimal number as the menu ids write it: an optional "+", then digits only, no
// overflow of 64 bits.
std::optional<std::uint64_t> parse_minutes(std::string_view text) {
  // For example, "+60" parses as 60, while "", "+", "60m" and values past 64 bits give nothing.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// For the option {30, ...} this gives "pause:30".
std::string pause_item_id(const PauseOption& option) { return fmt::format("{}{}", kPausePrefix, option.minutes); }

std::optional<TrayCommand> tray_menu_command(std::string_view id) {
  if (id == "open") return TrayCommand::Open{};
  if (id == "quit") return TrayCommand::Quit{};
  if (id == "toggle") return TrayCommand::Toggle{};
  if (id == "update") return TrayCommand::Update{};
  // "pause:30" gives PauseFor 30 minutes. "pause:45" matches no option and gives nothing, and so
  // does the submenu's own id "pause", which lacks the colon.
  if (!id.starts_with(kPausePrefix)) return std::nullopt;
  const std::optional<std::uint64_t> minutes = parse_minutes(id.substr(kPausePrefix.size()));
  if (!minutes) return std::nullopt;
  for (const PauseOption& option : PAUSE_OPTIONS) {
    if (option.minutes == *minutes) {
      return TrayCommand::Engine{EngineCommand::PauseFor{std::chrono::minutes(option.minutes)}};
    }
  }
  return std::nullopt;
}

std::optional<TrayCommand> tray_icon_command(const TrayIconEvent& event) {
  // A press, a double click or any other button asks for nothing.
  if (event.kind == TrayIconEvent::Kind::Click && event.button == TrayIconEvent::Button::Left && event.released) {
    return TrayCommand::Open{};
  }
  return std::nullopt;
}

}  // namespace lwk
