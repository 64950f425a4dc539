#pragma once

#include <cstdint>
#include <optional>

namespace lwk::ui {

// Whether the system asks applications for a dark look; absent when it says nothing.
std::optional<bool> system_prefers_dark();

// Windows keeps the apps' setting as AppsUseLightTheme: 0 is dark, anything else light.
constexpr std::optional<bool> dark_from_apps_use_light_theme(std::optional<std::uint32_t> value) {
  if (!value) return std::nullopt;
  return *value == 0;
}

}  // namespace lwk::ui
