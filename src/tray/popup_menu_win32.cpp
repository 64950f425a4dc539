/*
 * Builds the tray's popup menus on Win32 menus and maps each text id to a command number. Each
 * PopupMenu owns one popup menu handle. Its Impl keeps the number of every id ever inserted and
 * owns the PopupMenu objects of its submenus, so lookups by id or by number search this menu first
 * and then each submenu in turn. Changes address an item by its position, which is found by
 * scanning the menu for the item's command number. A submenu's handle is destroyed with its parent
 * while attached, and by its own PopupMenu once removed.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "platform/text_win32.h"
#include "tray/popup_menu.h"

namespace lwk {
namespace {

// Command numbers are unique in the process, so a choice in any submenu names its item
// without asking which menu it came from.
UINT next_command() {
  // Starts at 1, so 0 is never given to an item; each call returns one more than the call before
  // it.
  static std::atomic<UINT> next{1};
  return next++;
}

// "&" would underline the next letter; a version text from the network may hold one.
std::wstring menu_text(std::string_view label) {
  // Doubling keeps the ampersand visible, for example "v1&2" becomes "v1&&2", which the menu shows
  // as "v1&2".
  std::wstring text;
  for (const wchar_t c : to_wide(label)) {
    text += c;
    if (c == L'&') text += L'&';
  }
  return text;
}

std::string label_text(const std::wstring& text) {
  std::wstring plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Undoes menu_text by skipping the first of a doubled pair and keeping a single "&" as it is;
    // "v1&&2" reads back as "v1&2".
    if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] == L'&') ++i;
    plain += text[i];
  }
  return to_utf8(plain);
}

UINT insert_position(HMENU menu, std::size_t position) {
  const int count = GetMenuItemCount(menu);
  // Clamps to the current count, so kEnd or any larger position appends: with 7 items, position 6
  // goes before the seventh and kEnd becomes 7. A failed count, which is negative, inserts at the
  // front.
  return static_cast<UINT>(std::min<std::size_t>(position, count < 0 ? 0 : static_cast<std::size_t>(count)));
}

}  // namespace

struct PopupMenu::Impl {
  HMENU menu = nullptr;
  bool attached = false;  // a parent menu owns the system menu now
  std::map<std::string, UINT, std::less<>> commands;  // every id ever placed in this menu
  std::map<std::string, std::unique_ptr<PopupMenu>, std::less<>> submenus;

  // Reuses an id's number if the id was ever placed here, so an item that is removed and inserted
  // again keeps the number the system reports for it.
  UINT command_for(std::string_view id) {
    const auto found = commands.find(id);
    if (found != commands.end()) return found->second;
    return commands.emplace(std::string(id), next_command()).first->second;
  }

  std::optional<UINT> position_of(UINT command) const {
    const int count = GetMenuItemCount(menu);
    // Scans only this menu, not its submenus. Separators are skipped because their id field
    // carries no command number.
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_ID | MIIM_FTYPE;
      if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && !(info.fType & MFT_SEPARATOR) &&
          info.wID == command) {
        return static_cast<UINT>(i);
      }
    }
    return std::nullopt;
  }

  // The menu (this one or a submenu) holding the item, and the item's position in it.
  std::optional<std::pair<Impl*, UINT>> find(std::string_view id) {
    // An id that is known but was removed gives no position here, so the search goes on into the
    // submenus, in the map's order of their ids.
    if (const auto command = commands.find(id); command != commands.end()) {
      if (const auto position = position_of(command->second)) return std::pair{this, *position};
    }
    for (auto& [name, submenu] : submenus) {
      if (auto found = submenu->impl_->find(id)) return found;
    }
    return std::nullopt;
  }

  std::optional<std::string> id_of(UINT command) const {
    // Removed ids stay in commands, so their numbers still map back to them. The search is linear
    // because the map is keyed by id, not by number.
    for (const auto& [id, c] : commands) {
      if (c == command) return id;
    }
    for (const auto& [name, submenu] : submenus) {
      if (auto id = submenu->impl_->id_of(command)) return id;
    }
    return std::nullopt;
  }

  std::expected<void, Error> insert(std::size_t position, MENUITEMINFOW& info) {
    // Callers leave cbSize to this method. info.dwTypeData points into the caller's text, which
    // must stay alive until this call returns.
    info.cbSize = sizeof(info);
    if (!InsertMenuItemW(menu, insert_position(menu, position), TRUE, &info)) {
      return std::unexpected(call_failed("InsertMenuItemW"));
    }
    return {};
  }
};

PopupMenu::PopupMenu(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Destroying a menu destroys the submenus placed in it; those taken out go on their own.
PopupMenu::~PopupMenu() {
  // While attached, the parent's DestroyMenu also destroys this handle, so it is destroyed here
  // only when no parent holds it.
  if (!impl_->attached) DestroyMenu(impl_->menu);
}

std::expected<std::unique_ptr<PopupMenu>, Error> PopupMenu::create() {
  auto impl = std::make_unique<Impl>();
  impl->menu = CreatePopupMenu();
  if (impl->menu == nullptr) return std::unexpected(call_failed("CreatePopupMenu"));
  // Uses new rather than make_unique because the constructor is private.
  return std::unique_ptr<PopupMenu>(new PopupMenu(std::move(impl)));
}

std::expected<void, Error> PopupMenu::insert_item(std::size_t position, std::string_view id, std::string_view label,
                                                  bool enabled) {
  std::wstring text = menu_text(label);
  MENUITEMINFOW info{};
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
  info.fType = MFT_STRING;
  info.fState = enabled ? MFS_ENABLED : MFS_DISABLED;
  info.wID = impl_->command_for(id);
  info.dwTypeData = text.data();
  return impl_->insert(position, info);
}

std::expected<void, Error> PopupMenu::insert_separator(std::size_t position) {
  MENUITEMINFOW info{};
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_SEPARATOR;
  return impl_->insert(position, info);
}

std::expected<void, Error> PopupMenu::insert_submenu(std::size_t position, std::string_view id,
                                                     std::string_view label, std::unique_ptr<PopupMenu> submenu) {
  std::wstring text = menu_text(label);
  MENUITEMINFOW info{};
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE;
  info.fType = MFT_STRING;
  info.fState = MFS_ENABLED;
  info.wID = impl_->command_for(id);
  info.hSubMenu = submenu->impl_->menu;
  info.dwTypeData = text.data();
  // On failure the submenu stays owned by the parameter and is not attached, so it destroys its
  // own handle when this call returns.
  if (auto inserted = impl_->insert(position, info); !inserted) return inserted;
  // Ownership passes only once the system holds the handle; from then on the PopupMenu kept in
  // submenus does not destroy it.
  submenu->impl_->attached = true;
  impl_->submenus[std::string(id)] = std::move(submenu);
  return {};
}

std::expected<void, Error> PopupMenu::remove(std::string_view id) {
  const auto command = impl_->commands.find(id);
  // Only items directly in this menu can be removed; an id that lives in a submenu gives the
  // not-found error.
  const auto position = command == impl_->commands.end() ? std::nullopt : impl_->position_of(command->second);
  if (!position) return std::unexpected(Error{"no menu item " + std::string(id)});
  // RemoveMenu takes the item out without destroying a submenu, so a removed submenu's handle and
  // its PopupMenu stay alive for a later insert.
  if (!RemoveMenu(impl_->menu, *position, MF_BYPOSITION)) return std::unexpected(call_failed("RemoveMenu"));
  if (const auto submenu = impl_->submenus.find(id); submenu != impl_->submenus.end()) {
    // Its own PopupMenu destroys the handle again from now on. The id and its command number stay
    // in both maps.
    submenu->second->impl_->attached = false;
  }
  return {};
}

std::expected<void, Error> PopupMenu::set_label(std::string_view id, std::string_view label) {
  const auto found = impl_->find(id);
  if (!found) return std::unexpected(Error{"no menu item " + std::string(id)});
  std::wstring text = menu_text(label);
  MENUITEMINFOW info{};
  // Set here because this path does not go through Impl::insert.
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  if (!SetMenuItemInfoW(found->first->menu, found->second, TRUE, &info)) {
    return std::unexpected(call_failed("SetMenuItemInfoW"));
  }
  return {};
}

std::expected<void, Error> PopupMenu::set_enabled(std::string_view id, bool enabled) {
  const auto found = impl_->find(id);
  if (!found) return std::unexpected(Error{"no menu item " + std::string(id)});
  // EnableMenuItem returns the previous state, or -1 when no item is at that position.
  if (EnableMenuItem(found->first->menu, found->second, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED)) == -1) {
    return std::unexpected(call_failed("EnableMenuItem"));
  }
  return {};
}

std::optional<std::string> PopupMenu::id_of_command(unsigned command) const { return impl_->id_of(command); }

std::expected<std::vector<MenuEntry>, Error> PopupMenu::read_back() const {
  std::vector<MenuEntry> entries;
  const int count = GetMenuItemCount(impl_->menu);
  if (count < 0) return std::unexpected(call_failed("GetMenuItemCount"));
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    if (!GetMenuItemInfoW(impl_->menu, static_cast<UINT>(i), TRUE, &info)) {
      return std::unexpected(call_failed("GetMenuItemInfoW"));
    }
    MenuEntry entry;
    // Separators keep an empty id and an empty label.
    if (info.fType & MFT_SEPARATOR) {
      entry.kind = MenuEntry::Kind::Separator;
      entries.push_back(std::move(entry));
      continue;
    }
    const HMENU submenu_handle = info.hSubMenu;
    const UINT command = info.wID;
    const bool enabled = !(info.fState & MFS_DISABLED);
    // The first call, with dwTypeData null, only reports the text length in cch. A buffer one
    // longer leaves room for the terminator, the second call fills it, and the resize drops the
    // terminator: "Quit" gives cch 4, a buffer of 5, then 4 characters.
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    info.fMask = MIIM_STRING;
    if (!GetMenuItemInfoW(impl_->menu, static_cast<UINT>(i), TRUE, &info)) {
      return std::unexpected(call_failed("GetMenuItemInfoW"));
    }
    text.resize(info.cch);
    entry.label = label_text(text);
    entry.enabled = enabled;
    // A number that neither this menu nor its submenus handed out reads back as an empty id.
    entry.id = impl_->id_of(command).value_or("");
    if (submenu_handle != nullptr) {
      entry.kind = MenuEntry::Kind::Submenu;
      // Children are read only for a submenu this PopupMenu owns under that id; any other submenu
      // reads back with no children.
      const auto submenu = impl_->submenus.find(entry.id);
      if (submenu != impl_->submenus.end()) {
        auto children = submenu->second->read_back();
        if (!children) return std::unexpected(children.error());
        entry.children = std::move(*children);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The handle stays owned by this PopupMenu; the caller receives it as an untyped pointer.
void* PopupMenu::native() const { return impl_->menu; }

}  // namespace lwk
