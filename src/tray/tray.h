#pragma once
// The tray as the App holds it: the menu and the icon built from a TrayView, and the
// changes that bring them in line with a newer view.

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "tray/notification_icon.h"
#include "tray/popup_menu.h"
#include "tray/tray_dispatcher.h"
#include "tray/tray_message_host.h"
#include "tray/tray_view.h"

namespace lwk {

struct TrayHandles {
  std::shared_ptr<PopupMenu> menu;
  std::unique_ptr<NotificationIcon> icon;
  std::size_t update_position = 6;  // where "update" goes in: after "open"
  TrayView applied;                 // what the menu, tooltip and image show now
};

// The menu of the view: status, toggle, the pause choices, open, update (only with an
// announced version) and quit, with separators between the groups.
std::expected<std::unique_ptr<PopupMenu>, Error> build_tray_menu(const TrayView& view);

// The menu and the icon; the error text says what failed ("icon refused" when the image
// could not be made).
std::expected<TrayHandles, std::string> build_tray(const TrayView& view, TrayDispatcher dispatch,
                                                   std::shared_ptr<TrayMessageHost> host);

// The tray of a starting App: on failure the warning "no tray icon (...)" and nothing, and
// the program goes on without a tray.
std::optional<TrayHandles> start_tray(const TrayView& view, TrayLinks links, std::shared_ptr<TrayMessageHost> host);

// Changes only what differs from the applied view; failures leave that part as it was.
void update_tray(TrayHandles& tray, const TrayView& view);

}  // namespace lwk
