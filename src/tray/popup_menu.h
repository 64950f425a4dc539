#pragma once
// The tray's popup menu: items known by a text id (what the click handler receives),
// separators and submenus, each placed at a position and movable in and out. Main thread
// only.

#include <cstddef>
#include <expected>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace lwk {

// One entry as the menu holds it, read back from the system's menu.
struct MenuEntry {
  enum class Kind : std::uint8_t { Item, Separator, Submenu };

  Kind kind = Kind::Item;
  std::string id;  // empty for a separator
  std::string label;
  bool enabled = true;
  std::vector<MenuEntry> children;  // a submenu's entries

  bool operator==(const MenuEntry&) const = default;
};

class PopupMenu {
 public:
  static constexpr std::size_t kEnd = std::numeric_limits<std::size_t>::max();

  static std::expected<std::unique_ptr<PopupMenu>, Error> create();

  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu();

  // A position past the last entry appends.
  std::expected<void, Error> insert_item(std::size_t position, std::string_view id, std::string_view label,
                                         bool enabled = true);
  std::expected<void, Error> insert_separator(std::size_t position);
  std::expected<void, Error> insert_submenu(std::size_t position, std::string_view id, std::string_view label,
                                            std::unique_ptr<PopupMenu> submenu);
  // Takes an item of this menu out; it may be inserted again under the same id.
  std::expected<void, Error> remove(std::string_view id);
  // These look in the submenus too.
  std::expected<void, Error> set_label(std::string_view id, std::string_view label);
  std::expected<void, Error> set_enabled(std::string_view id, bool enabled);

  // The id of the item that the system reports as chosen, by its command number.
  std::optional<std::string> id_of_command(unsigned command) const;

  std::expected<std::vector<MenuEntry>, Error> read_back() const;

  void* native() const;  // HMENU

 private:
  struct Impl;
  explicit PopupMenu(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace lwk
