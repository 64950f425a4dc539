/*
 * Builds the tray's menu and icon from a TrayView, and later brings them in line with a newer
 * view. build_tray_menu adds the fixed items in order, build_tray adds the icon and routes menu
 * clicks and icon events to the dispatcher, and start_tray turns a failure into a warning.
 * TrayHandles keeps the applied view, which update_tray compares field by field, so only a changed
 * label, tooltip, image or update item is touched.
 */
#include "tray/tray.h"

#include <fmt/format.h>

#include "log/log.h"
#include "tray/tray_icon_handle.h"
#include "ui/text_table.h"

namespace lwk {
namespace {

constexpr std::string_view kStatus = "status";
constexpr std::string_view kToggle = "toggle";
constexpr std::string_view kPause = "pause";
constexpr std::string_view kOpen = "open";
constexpr std::string_view kUpdate = "update";
constexpr std::string_view kQuit = "quit";
// The update item's index, counting separators: status 0, separator 1, toggle 2, pause 3,
// separator 4, open 5, separator 6. Inserting at 6 puts update after open and moves the last
// separator to 7, with quit after it.
constexpr std::size_t kUpdatePosition = 6;

std::string_view toggle_label(Language language, bool paused) {
  // The label names what a click will do: resume while paused, pause otherwise.
  return text_table(language)[paused ? Text::resume : Text::tray_pause];
}

std::string update_label(Language language, const std::optional<std::string>& version) {
  // The template comes from the language table, so its format is checked only at run time. An
  // absent version formats as empty text.
  return fmt::format(fmt::runtime(text_templates(language).update_to), version.value_or(""));
}

// Every step stops at the first failure; the error says which.
template <typename... Steps>
std::expected<void, Error> all_of(Steps&&... steps) {
  std::expected<void, Error> result;
  ((result = result ? steps() : result), ...);
  return result;
}

void relabel_fixed_items(PopupMenu& menu, Language language) {
  // Failures are ignored, so an id missing from the menu just keeps its old label.
  const TextTable& texts = text_table(language);
  (void)menu.set_label(kPause, texts[Text::tray_pause_for]);
  // The pause choices sit in the pause submenu; set_label reaches them because it searches
  // submenus too.
  for (const PauseOption& option : PAUSE_OPTIONS) (void)menu.set_label(pause_item_id(option), texts[option.label]);
  (void)menu.set_label(kOpen, texts[Text::tray_open]);
  (void)menu.set_label(kQuit, texts[Text::quit]);
}

}  // namespace

std::expected<std::unique_ptr<PopupMenu>, Error> build_tray_menu(const TrayView& view) {
  const TextTable& texts = text_table(view.language);
  auto pause = PopupMenu::create();
  if (!pause) return std::unexpected(pause.error());
  for (const PauseOption& option : PAUSE_OPTIONS) {
    // Each id is "pause:" and the minutes, the form that tray_menu_command parses back.
    if (auto added = (*pause)->insert_item(PopupMenu::kEnd, pause_item_id(option), texts[option.label]); !added) {
      return std::unexpected(added.error());
    }
  }
  auto menu = PopupMenu::create();
  if (!menu) return std::unexpected(menu.error());
  PopupMenu& m = **menu;
  constexpr std::size_t end = PopupMenu::kEnd;
  // The pause submenu is moved into the menu by the fourth step, which runs only if the first
  // three succeed.
  const auto built = all_of(
      [&] { return m.insert_item(end, kStatus, view.status_line, false); },
      [&] { return m.insert_separator(end); },
      [&] { return m.insert_item(end, kToggle, toggle_label(view.language, view.paused)); },
      [&] { return m.insert_submenu(end, kPause, texts[Text::tray_pause_for], std::move(*pause)); },
      [&] { return m.insert_separator(end); },
      [&] { return m.insert_item(end, kOpen, texts[Text::tray_open]); },
      [&] { return m.insert_separator(end); },
      [&] {
        // Without an announced version this step succeeds and inserts nothing, so quit still
        // follows.
        if (!view.update_version) return std::expected<void, Error>{};
        // Inserted by position, not appended, so it lands before the separator added just above.
        return m.insert_item(kUpdatePosition, kUpdate, update_label(view.language, view.update_version));
      },
      [&] { return m.insert_item(end, kQuit, texts[Text::quit]); });
  if (!built) return std::unexpected(built.error());
  return std::move(*menu);
}

std::expected<TrayHandles, std::string> build_tray(const TrayView& view, TrayDispatcher dispatch,
                                                   std::shared_ptr<TrayMessageHost> host) {
  auto menu = build_tray_menu(view);
  if (!menu) return std::unexpected(menu.error().text);
  // Shared because the icon holds the menu to show it, while TrayHandles keeps it for updates.
  std::shared_ptr<PopupMenu> shared_menu = std::move(*menu);
  SharedIcon image = tray_icon_for_state(view.icon);
  // A null image means the icon could not be made; the menu built above is released on return.
  if (!image) return std::unexpected(std::string("icon refused"));
  // Each handler holds its own copy of dispatch, so it does not depend on this call's arguments.
  NotificationIcon::Handlers handlers{
      [dispatch](std::string_view id) { on_tray_menu_event(dispatch, id); },
      [dispatch](const TrayIconEvent& event) { on_tray_icon_event(dispatch, event); },
  };
  auto icon = NotificationIcon::create(std::move(host), view.tooltip, std::move(image), shared_menu,
                                       std::move(handlers));
  if (!icon) return std::unexpected(icon.error().text);
  // update_position is stored so that update_tray inserts at the same index that was used when
  // building.
  return TrayHandles{std::move(shared_menu), std::move(*icon), kUpdatePosition, view};
}

std::optional<TrayHandles> start_tray(const TrayView& view, TrayLinks links, std::shared_ptr<TrayMessageHost> host) {
  auto built = build_tray(view, make_tray_dispatcher(std::move(links)), std::move(host));
  if (built) return std::move(*built);
  // Failure is only logged; the caller goes on with no tray.
  log::warn("Lullwick::tray", "no tray icon ({})", built.error());
  return std::nullopt;
}

void update_tray(TrayHandles& tray, const TrayView& view) {
  const TrayView& old = tray.applied;
  // An equal view means nothing changed, and all the per-field checks below are skipped.
  if (old == view) return;
  PopupMenu& menu = *tray.menu;
  const bool language_changed = old.language != view.language;
  // Relabels only the fixed items; the status line, toggle and update item have their own checks
  // below.
  if (language_changed) relabel_fixed_items(menu, view.language);
  if (old.status_line != view.status_line) (void)menu.set_label(kStatus, view.status_line);
  // The toggle's label depends on both the language and the paused state.
  if (language_changed || old.paused != view.paused) {
    (void)menu.set_label(kToggle, toggle_label(view.language, view.paused));
  }
  if (old.tooltip != view.tooltip) (void)tray.icon->set_tooltip(view.tooltip);
  // Results are ignored, so a failed change keeps the old tooltip or image.
  if (old.icon != view.icon) (void)tray.icon->set_icon(tray_icon_for_state(view.icon));
  if (old.update_version != view.update_version) {
    // Out and in again, so that a new version keeps its place above the last separator.
    if (old.update_version) (void)menu.remove(kUpdate);
    // Reinserting reuses the id's command number, so a click on the new item still maps to update.
    if (view.update_version) {
      (void)menu.insert_item(tray.update_position, kUpdate, update_label(view.language, view.update_version));
    }
  } else if (view.update_version && language_changed) {
    (void)menu.set_label(kUpdate, update_label(view.language, view.update_version));
  }
  // Stored whatever the calls above returned, so the next call compares against this view.
  tray.applied = view;
}

}  // namespace lwk
