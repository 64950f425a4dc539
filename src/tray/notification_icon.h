#pragma once
// The icon in the notification area: image, tooltip and popup menu. A right click (or the
// menu key) opens the menu; every other event of the icon goes to the icon handler. The
// icon comes back by itself after the shell restarts, and goes away with this object.
// Main thread only: the handlers run inside the host window's message dispatch.

#include <expected>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/error.h"
#include "tray/popup_menu.h"
#include "tray/tray_command.h"
#include "tray/tray_icon_handle.h"
#include "tray/tray_message_host.h"

namespace lwk {

class NotificationIcon {
 public:
  struct Handlers {
    std::function<void(std::string_view id)> menu;  // the chosen item
    std::function<void(const TrayIconEvent&)> icon;
  };

  // `icon` may be null: the icon shows no image until one is set.
  static std::expected<std::unique_ptr<NotificationIcon>, Error> create(std::shared_ptr<TrayMessageHost> host,
                                                                        std::string_view tooltip, SharedIcon icon,
                                                                        std::shared_ptr<PopupMenu> menu,
                                                                        Handlers handlers);

  NotificationIcon(const NotificationIcon&) = delete;
  NotificationIcon& operator=(const NotificationIcon&) = delete;
  ~NotificationIcon();  // takes the icon out of the notification area

  // Longer texts are cut to what the notification area holds (127 UTF-16 units).
  std::expected<void, Error> set_tooltip(std::string_view tooltip);
  // Null clears the image.
  std::expected<void, Error> set_icon(SharedIcon icon);

 private:
  struct Impl;
  explicit NotificationIcon(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace lwk
