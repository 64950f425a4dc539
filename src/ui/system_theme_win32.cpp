#include <windows.h>

#include "ui/system_theme.h"

namespace lwk::ui {

std::optional<bool> system_prefers_dark() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return dark_from_apps_use_light_theme(static_cast<std::uint32_t>(value));
}

}  // namespace lwk::ui
