#pragma once
// What the tray shows: the state in words, the tooltip, the announced version, the
// language and the look of the icon. The App refreshes the tray from it each frame, and
// the inbox waker compares it to tell whether a hidden window must wake for a status.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_status.h"
#include "prefs/preferences.h"
#include "ui/view_model.h"

namespace lwk {

// The three looks of the icon; the values index the tray icon images.
enum class TrayIconState : std::uint8_t { Normal = 0, Greyed = 1, Badged = 2 };

struct TrayView {
  std::string status_line;  // the "status" menu item and the tooltip's first line
  std::string tooltip;
  std::optional<std::string> update_version;
  Language language = Language::English;
  bool paused = false;  // the toggle offers "Resume"
  TrayIconState icon = TrayIconState::Normal;

  bool operator==(const TrayView&) const = default;
};

// The view of a running engine's status.
TrayView tray_status_texts(const EngineStatus& status, const std::optional<std::string>& update_version,
                           Language language);

// The App's view: the status while the engine runs, the restart advice once it is stopped
// for good. `release` is null while no newer version is known.
TrayView tray_view(bool engine_dead, const EngineStatus& status, const UpdateNotice* release, Language language);

// The status line, then the detail and the announced version on lines of their own.
std::string tray_tooltip_text(Language language, std::string_view status_line,
                              const std::optional<std::string_view>& detail,
                              const std::optional<std::string_view>& update_version);

}  // namespace lwk
