/*
 * Every operation of the notification icon fails with the same error here, so a caller on this
 * platform runs without a tray icon; Impl is empty and gives the pointer to implementation a
 * complete type.
 */
#include "tray/notification_icon.h"

namespace lwk {

// No notification area natively; create() never gives an icon.
struct NotificationIcon::Impl {};

NotificationIcon::NotificationIcon(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NotificationIcon::~NotificationIcon() = default;

std::expected<std::unique_ptr<NotificationIcon>, Error> NotificationIcon::create(std::shared_ptr<TrayMessageHost>,
                                                                                 std::string_view, SharedIcon,
                                                                                 std::shared_ptr<PopupMenu>, Handlers) {
  // All arguments are taken by value and dropped, so the host, menu and handlers are released when
  // this returns.
  return std::unexpected(Error{"no notification area on this platform"});
}

std::expected<void, Error> NotificationIcon::set_tooltip(std::string_view) {
  return std::unexpected(Error{"no notification area on this platform"});
}
std::expected<void, Error> NotificationIcon::set_icon(SharedIcon) {
  return std::unexpected(Error{"no notification area on this platform"});
}

}  // namespace lwk
