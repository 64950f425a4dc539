/*
 * Turns the engine's status into the tray's words, tooltip and icon look in the chosen language.
 * tray_view chooses between a stopped-engine view and tray_status_texts. tray_status_texts sets
 * the status line and the look from the engine mode, then lets a block override both. Each path
 * ends in tray_tooltip_text, which joins the status, an optional detail and an optional version
 * line by line.
 */
#include "tray/tray_view.h"

#include <fmt/format.h>

#include "ui/local_time.h"
#include "ui/text_table.h"

namespace lwk {
namespace {

Text block_text(BlockReason reason) {
  switch (reason) {
    case BlockReason::MoveRefused:
      return Text::tray_blocked_refused;
    case BlockReason::AccessibilityNeeded:
      return Text::tray_blocked_permission;
    case BlockReason::PointerUnavailable:
      return Text::tray_blocked_no_pointer;
  }
  // Reached only when the enum holds a value outside its named cases.
  return Text::tray_blocked_refused;
}

}  // namespace

std::string tray_tooltip_text(Language language, std::string_view status_line,
                              const std::optional<std::string_view>& detail,
                              const std::optional<std::string_view>& update_version) {
  const TextTemplates& templates = text_templates(language);
  // The template's placeholder receives the status line; the detail and the version each go on a
  // new line, so a tooltip with both has three lines.
  std::string tooltip = fmt::format(fmt::runtime(templates.tray_tooltip), status_line);
  if (detail) {
    tooltip += '\n';
    tooltip += *detail;
  }
  if (update_version) {
    tooltip += '\n';
    tooltip += fmt::format(fmt::runtime(templates.version_available), *update_version);
  }
  return tooltip;
}

TrayView tray_status_texts(const EngineStatus& status, const std::optional<std::string>& update_version,
                           Language language) {
  const TextTable& texts = text_table(language);
  TrayView view;
  view.update_version = update_version;
  view.language = language;
  std::optional<std::string_view> detail;
  switch (status.mode.kind) {
    case EngineMode::Kind::Running:
      view.status_line = texts[Text::tray_running];
      view.icon = TrayIconState::Normal;
      // A running engine whose keep-awake request was refused shows that refusal as the tooltip's
      // second line.
      if (!status.keep_awake_granted) detail = texts[Text::awake_refused_title];
      break;
    case EngineMode::Kind::Off:
      view.status_line = texts[Text::tray_off];
      view.paused = true;
      view.icon = TrayIconState::Greyed;
      break;
    case EngineMode::Kind::Paused:
      view.status_line =
          fmt::format(fmt::runtime(text_templates(language).paused_until), format_local_hhmm(status.mode.until));
      view.paused = true;
      view.icon = TrayIconState::Greyed;
      break;
    case EngineMode::Kind::OutsideHours:
      view.status_line = texts[Text::tray_outside_hours];
      view.icon = TrayIconState::Greyed;
      break;
  }
  // A block overrides every mode: its reason and the badge replace the mode's line and look, and
  // the detail is dropped. The paused flag is kept, so an Off engine that is blocked still offers
  // Resume.
  if (status.blocked) {
    view.status_line = texts[block_text(*status.blocked)];
    view.icon = TrayIconState::Badged;
    detail.reset();
  }
  view.tooltip = tray_tooltip_text(language, view.status_line, detail, update_version);
  return view;
}

TrayView tray_view(bool engine_dead, const EngineStatus& status, const UpdateNotice* release, Language language) {
  std::optional<std::string> update_version;
  if (release) update_version = release->version;
  // A dead engine ignores the status and shows the stopped line with the badge and paused set.
  if (!engine_dead) return tray_status_texts(status, update_version, language);
  TrayView view;
  view.status_line = text_table(language)[Text::tray_stopped];
  view.tooltip = tray_tooltip_text(language, view.status_line, std::nullopt, update_version);
  view.update_version = update_version;
  view.language = language;
  view.paused = true;
  view.icon = TrayIconState::Badged;
  return view;
}

}  // namespace lwk
