/*
 * Implements the notification-area icon on Windows with Shell_NotifyIconW. create registers two
 * window messages, fills one NOTIFYICONDATAW that later calls reuse, installs a hook on the host
 * window, then adds the icon and asks for version-4 behaviour. The hook routes the registered
 * callback message to the menu or to the icon handler, and re-adds the icon when the shell
 * announces a restart. The destructor unhooks before deleting the icon.
 */
#include <windows.h>
#include <windowsx.h>
#include <shellapi.h>

#include <string>
#include <utility>

#include "platform/text_win32.h"
#include "tray/notification_icon.h"

namespace lwk {
namespace {

// The only icon of this window; version-4 callbacks carry its id in the high word of lparam, which
// on_message checks.
constexpr UINT kIconId = 1;

TrayIconEvent::Button button_of(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return TrayIconEvent::Button::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return TrayIconEvent::Button::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return TrayIconEvent::Button::Middle;
    default:
      return TrayIconEvent::Button::None;
  }
}

// Down messages give a click with false in the last field and up messages give true; NIN_POPUPOPEN
// and NIN_POPUPCLOSE become Enter and Leave.
std::optional<TrayIconEvent> icon_event(UINT message) {
  using Kind = TrayIconEvent::Kind;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return TrayIconEvent{Kind::Click, button_of(message), false};
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return TrayIconEvent{Kind::Click, button_of(message), true};
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      return TrayIconEvent{Kind::DoubleClick, button_of(message), false};
    case WM_MOUSEMOVE:
      return TrayIconEvent{Kind::Move, TrayIconEvent::Button::None, false};
    case NIN_POPUPOPEN:
      return TrayIconEvent{Kind::Enter, TrayIconEvent::Button::None, false};
    case NIN_POPUPCLOSE:
      return TrayIconEvent{Kind::Leave, TrayIconEvent::Button::None, false};
    default:
      return std::nullopt;
  }
}

void copy_tip(NOTIFYICONDATAW& data, std::string_view tooltip) {
  std::wstring tip = to_wide(tooltip);
  // One unit of the fixed szTip array is kept for the terminator: with 128 units, 127 remain, so a
  // 130-unit text loses 3 units, or 4 if the cut leaves a high surrogate last.
  constexpr std::size_t room = sizeof(data.szTip) / sizeof(data.szTip[0]) - 1;
  if (tip.size() > room) {
    tip.resize(room);
    // Never leave half of a surrogate pair at the cut.
    if (IS_HIGH_SURROGATE(tip.back())) tip.pop_back();
  }
  std::fill(std::begin(data.szTip), std::end(data.szTip), L'\0');
  std::copy(tip.begin(), tip.end(), data.szTip);
}

}  // namespace

struct NotificationIcon::Impl {
  std::shared_ptr<TrayMessageHost> host;
  std::shared_ptr<PopupMenu> menu;
  Handlers handlers;
  SharedIcon icon;
  // Kept for the icon's lifetime because every add, modify and delete call sends this same record.
  NOTIFYICONDATAW data{};
  UINT callback_message = 0;
  UINT taskbar_created = 0;
  // True once NIM_ADD succeeded, so the destructor deletes only an icon the shell holds.
  bool added = false;

  std::expected<void, Error> add() {
    // Under version 4 the shell shows the standard tooltip only with NIF_SHOWTIP set.
    data.uFlags = NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP | NIF_ICON;
    if (!Shell_NotifyIconW(NIM_ADD, &data)) return std::unexpected(call_failed("Shell_NotifyIconW(NIM_ADD)"));
    // Set before the version call, so an icon that was added but got no version is still deleted
    // later.
    added = true;
    data.uVersion = NOTIFYICON_VERSION_4;
    if (!Shell_NotifyIconW(NIM_SETVERSION, &data)) {
      return std::unexpected(call_failed("Shell_NotifyIconW(NIM_SETVERSION)"));
    }
    return {};
  }

  std::expected<void, Error> modify(UINT flags, const char* what) {
    data.uFlags = flags | NIF_SHOWTIP;
    if (!Shell_NotifyIconW(NIM_MODIFY, &data)) {
      return std::unexpected(call_failed(std::string("Shell_NotifyIconW(NIM_MODIFY ") + what + ")"));
    }
    return {};
  }

  void open_menu(HWND window, int x, int y) {
    // The menu closes on a click elsewhere only while its owner is the foreground
    // window, and the message posted after it lets a second right click open it again.
    SetForegroundWindow(window);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting WM_COMMAND, with 0
    // for a dismissed menu; the alignment follows the system's menu drop alignment.
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN |
                       (GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0 ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    const BOOL command = TrackPopupMenuEx(static_cast<HMENU>(menu->native()), flags, x, y, window, nullptr);
    PostMessageW(window, WM_NULL, 0, 0);
    if (command == 0) return;
    const std::optional<std::string> id = menu->id_of_command(static_cast<unsigned>(command));
    // A copy: the handler may end the tray, and this object with it.
    const auto handler = handlers.menu;
    if (id && handler) handler(*id);
  }

  std::optional<std::intptr_t> on_message(const window::NativeMessage& m) {
    if (m.message == taskbar_created) {
      // The shell restarted and forgot its icons.
      added = false;
      (void)add();
      return std::nullopt;  // other parts of the host may want it too
    }
    // Messages for other purposes, and callbacks for another icon id, go on to the host's other
    // handlers.
    if (m.message != callback_message || HIWORD(m.lparam) != kIconId) return std::nullopt;
    const UINT event = LOWORD(m.lparam);
    if (event == WM_CONTEXTMENU) {
      // Under version 4, wparam carries the menu's anchor point in screen coordinates.
      open_menu(static_cast<HWND>(m.window), GET_X_LPARAM(m.wparam), GET_Y_LPARAM(m.wparam));
    } else if (const auto e = icon_event(event)) {
      const auto handler = handlers.icon;
      if (handler) handler(*e);
    }
    // A returned value claims the message, unlike the nullopt returns above.
    return 0;
  }
};

NotificationIcon::NotificationIcon(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The hook goes first, so no message dispatched after this point calls into the Impl being
// destroyed.
NotificationIcon::~NotificationIcon() {
  impl_->host->set_hook(nullptr);
  if (impl_->added) Shell_NotifyIconW(NIM_DELETE, &impl_->data);
}

std::expected<std::unique_ptr<NotificationIcon>, Error> NotificationIcon::create(std::shared_ptr<TrayMessageHost> host,
                                                                                 std::string_view tooltip,
                                                                                 SharedIcon icon,
                                                                                 std::shared_ptr<PopupMenu> menu,
                                                                                 Handlers handlers) {
  if (host == nullptr || host->window() == nullptr) {
    return std::unexpected(Error{"no window receives the notification area's messages"});
  }
  auto impl = std::make_unique<Impl>();
  impl->callback_message = RegisterWindowMessageW(L"Lullwick tray icon");
  impl->taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  if (impl->callback_message == 0 || impl->taskbar_created == 0) {
    return std::unexpected(call_failed("RegisterWindowMessageW"));
  }
  impl->host = std::move(host);
  impl->menu = std::move(menu);
  impl->handlers = std::move(handlers);
  impl->icon = std::move(icon);
  impl->data.cbSize = sizeof(impl->data);
  impl->data.hWnd = static_cast<HWND>(impl->host->window());
  impl->data.uID = kIconId;
  impl->data.uCallbackMessage = impl->callback_message;
  impl->data.hIcon = impl->icon ? static_cast<HICON>(impl->icon->native()) : nullptr;
  copy_tip(impl->data, tooltip);
  // The hook captures a raw Impl pointer; result owns the Impl from here on, and its destructor
  // clears the hook before that pointer dangles.
  Impl* raw = impl.get();
  std::unique_ptr<NotificationIcon> result(new NotificationIcon(std::move(impl)));
  raw->host->set_hook([raw](const window::NativeMessage& m) { return raw->on_message(m); });
  // If adding fails, returning destroys result, whose destructor clears the hook and skips the
  // delete because added is still false.
  if (auto added = raw->add(); !added) return std::unexpected(added.error());
  return result;
}

std::expected<void, Error> NotificationIcon::set_tooltip(std::string_view tooltip) {
  copy_tip(impl_->data, tooltip);
  return impl_->modify(NIF_TIP, "tooltip");
}

std::expected<void, Error> NotificationIcon::set_icon(SharedIcon icon) {
  impl_->icon = std::move(icon);
  // The shared icon that supplied the handle is kept in Impl while the record refers to it; a null
  // icon clears hIcon.
  impl_->data.hIcon = impl_->icon ? static_cast<HICON>(impl_->icon->native()) : nullptr;
  return impl_->modify(NIF_ICON, "image");
}

}  // namespace lwk
