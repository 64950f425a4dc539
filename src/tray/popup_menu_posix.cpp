/*
 * Gives the tray menu interface on platforms without a notification area. create() always returns
 * an error, so the caller goes on without a tray; every other method returns an error, no id or a
 * null handle.
 */
#include "tray/popup_menu.h"

namespace lwk {

// No menus natively; nothing below is reachable, since create() never gives one.
struct PopupMenu::Impl {};

PopupMenu::PopupMenu(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, because destroying the unique_ptr<Impl> member
// needs the full type.
PopupMenu::~PopupMenu() = default;

std::expected<std::unique_ptr<PopupMenu>, Error> PopupMenu::create() {
  return std::unexpected(Error{"no notification area on this platform"});
}

std::expected<void, Error> PopupMenu::insert_item(std::size_t, std::string_view, std::string_view, bool) {
  return std::unexpected(Error{"no menus on this platform"});
}
std::expected<void, Error> PopupMenu::insert_separator(std::size_t) {
  return std::unexpected(Error{"no menus on this platform"});
}
std::expected<void, Error> PopupMenu::insert_submenu(std::size_t, std::string_view, std::string_view,
                                                     std::unique_ptr<PopupMenu>) {
  return std::unexpected(Error{"no menus on this platform"});
}
std::expected<void, Error> PopupMenu::remove(std::string_view) {
  return std::unexpected(Error{"no menus on this platform"});
}
std::expected<void, Error> PopupMenu::set_label(std::string_view, std::string_view) {
  return std::unexpected(Error{"no menus on this platform"});
}
std::expected<void, Error> PopupMenu::set_enabled(std::string_view, bool) {
  return std::unexpected(Error{"no menus on this platform"});
}
// No menu can exist here, so no command number ever names an item.
std::optional<std::string> PopupMenu::id_of_command(unsigned) const { return std::nullopt; }
std::expected<std::vector<MenuEntry>, Error> PopupMenu::read_back() const {
  return std::unexpected(Error{"no menus on this platform"});
}
void* PopupMenu::native() const { return nullptr; }

}  // namespace lwk
