/*
 * Creates and owns the main Win32 window, turns its messages into toolkit input, and answers
 * questions about its size, scale, position and monitors. The window procedure sends each message
 * to the registered hooks first and then to handle, and keeps the first exception it catches for
 * the event loop to raise again. handle records pointer, button, wheel, key and text input in an
 * InputQueue. The queue starts a new frame's input whenever a second press, release, Tab or
 * activation in the same frame would overwrite the first. create passes the object to
 * CreateWindowExW, and WM_NCCREATE stores it in GWLP_USERDATA. The destructor clears that slot
 * before destroying the window, so later messages reach only DefWindowProcW.
 */
#include "window/main_window_win32.h"

#include <propsys.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windowsx.h>

#include <cmath>

#include <fmt/format.h>

#include "log/log.h"
#include "log/panic_hook.h"
#include "platform/text_win32.h"
#include "platform/unicode.h"

namespace lwk::window {
namespace {

constexpr const wchar_t* class_name = L"lwk-main-window";
constexpr std::string_view log_target = "Lullwick::window";
// Points scrolled per notch of the wheel.
constexpr float wheel_step = 50;

// Call this right after the failing call, before another API call can overwrite the thread's last
// error.
Error last_error(const char* operation) {
  return Error{fmt::format("{} failed ({})", operation, os_error_text(last_os_error()))};
}

// 96 DPI gives 1.0 and 144 gives 1.5; a DPI of zero, returned when the query fails, falls back to
// 1.
float dpi_scale(UINT dpi) { return dpi ? static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI : 1.0f; }

// The window rectangle, for the given client size in pixels, at the given DPI.
SIZE outer_size(SIZE client, DWORD style, UINT dpi) {
  // Grows the client rectangle by the frame and caption at that DPI, with no menu, so the caller
  // gets the outer size that yields exactly this client area.
  RECT r{0, 0, client.cx, client.cy};
  AdjustWindowRectExForDpi(&r, style, FALSE, 0, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

// Rounds to the nearest pixel, halves away from zero: 101 points at 1.5 become 151.5 and then 152
// pixels.
SIZE to_pixels(ui::Vec2 points, float ppp) {
  return {static_cast<LONG>(std::lround(points.x * ppp)), static_cast<LONG>(std::lround(points.y * ppp))};
}

// Returns nullptr when the image is empty or rgba holds fewer than width × height × 4 bytes; any
// bytes beyond that are ignored. The caller owns the returned icon.
HICON icon_from_rgba(const PixelImage& image) {
  if (image.width == 0 || image.height == 0 || image.rgba.size() < std::size_t{image.width} * image.height * 4)
    return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = static_cast<LONG>(image.width);
  header.bV5Height = -static_cast<LONG>(image.height);  // rows from the top
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  // With these masks, each pixel is one 32-bit word with alpha in the top byte, so its bytes in
  // memory are blue, green, red, alpha.
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!color) return nullptr;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (std::size_t i = 0; i < std::size_t{image.width} * image.height; ++i) {
    // Red and blue trade places to match that layout; green and alpha keep their positions.
    out[i * 4 + 0] = image.rgba[i * 4 + 2];
    out[i * 4 + 1] = image.rgba[i * 4 + 1];
    out[i * 4 + 2] = image.rgba[i * 4 + 0];
    out[i * 4 + 3] = image.rgba[i * 4 + 3];
  }
  HBITMAP mask = CreateBitmap(static_cast<int>(image.width), static_cast<int>(image.height), 1, 1, nullptr);
  // The fields are an icon rather than a cursor, a hotspot of 0,0, then the mask and the colour
  // bitmap.
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
  // made.
  if (mask) DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

// {9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5: the window's application id.
const PROPERTYKEY app_user_model_id{{0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}},
                                    5};

// A failure is only logged. The property value points into `id`, which lives until SetValue has
// returned, so the PROPVARIANT owns nothing and is not cleared.
void set_app_id(HWND hwnd, const std::string& app_id) {
  IPropertyStore* store = nullptr;
  HRESULT hr = SHGetPropertyStoreForWindow(hwnd, IID_IPropertyStore, reinterpret_cast<void**>(&store));
  if (SUCCEEDED(hr)) {
    const std::wstring id = to_wide(app_id);
    PROPVARIANT value{};
    value.vt = VT_LPWSTR;
    value.pwszVal = const_cast<wchar_t*>(id.c_str());
    hr = store->SetValue(app_user_model_id, value);
    store->Release();
  }
  // Without it the task bar only groups the window by the program's path.
  if (FAILED(hr))
    log::warn(log_target, "the window's application id was not set ({})", os_error_text(static_cast<uint32_t>(hr)));
}

// A null monitor or a failed query gives nullopt, and facts then leaves the matching field unset.
std::optional<RECT> monitor_rect(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return info.rcMonitor;
}

}  // namespace

// Closes the current frame's input as finished. The new frame keeps the pointer, the button state
// and shift, because start_next resets only the one-shot events.
void InputQueue::split() {
  done_.push_back(current_);
  start_next();
}

// base_down_ records the button state the new frame begins with, which set_primary compares
// against.
void InputQueue::start_next() {
  current_.tab = false;
  current_.activate = false;
  current_.scroll_delta = {};
  current_.text.clear();
  current_.accessibility_click.reset();
  base_down_ = current_.primary_down;
}

// A frame holds at most one change of the button. Trace: the frame starts up, and a press sets
// down with no split. A release before take then finds current (down) differing from base (up), so
// it splits. The press and the release arrive as two frames, and the toolkit sees both.
void InputQueue::set_primary(bool down) {
  if (current_.primary_down == down) return;
  if (current_.primary_down != base_down_) split();
  current_.primary_down = down;
  changed_ = true;
}

// A second Tab in the same frame moves the first into its own frame. Shift is not reset by
// start_next, so it carries over until the next Tab.
void InputQueue::press_tab(bool shift) {
  if (current_.tab) split();
  current_.tab = true;
  current_.shift = shift;
  changed_ = true;
}

void InputQueue::press_activate() {
  if (current_.activate) split();
  current_.activate = true;
  changed_ = true;
}

// Finished frames come out first, oldest first, while new input keeps gathering in the current
// one. Only when none are left is the current input handed out, a new frame started and changed_
// cleared.
ui::FrameInput InputQueue::take() {
  if (!done_.empty()) {
    ui::FrameInput next = std::move(done_.front());
    done_.pop_front();
    return next;
  }
  ui::FrameInput next = current_;
  start_next();
  changed_ = false;
  return next;
}

std::expected<std::unique_ptr<MainWindow>, Error> MainWindow::create(const WindowOptions& options,
                                                                      WindowHooks& hooks) {
  // Fails when a manifest already chose the awareness; either way pixels follow the monitor.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The class sets no cursor; WM_SETCURSOR in handle picks one for the client area.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &MainWindow::procedure;
  wc.hInstance = instance;
  wc.lpszClassName = class_name;
  // An existing class is accepted, so a second create in the same process reuses the registration.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return std::unexpected(last_error("RegisterClassExW"));

  // The object is built before the window because CreateWindowExW sends messages to it during
  // creation. The hooks are held by reference and must outlive the window.
  std::unique_ptr<MainWindow> w(new MainWindow(hooks));
  w->style_ = WS_OVERLAPPEDWINDOW;
  if (!options.resizable) w->style_ &= ~static_cast<DWORD>(WS_THICKFRAME);
  if (!options.maximize_button) w->style_ &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
  // The window is created without WS_VISIBLE and is shown only later, by show_initially.
  w->show_ = options.visible;

  // Before the window exists its monitor is unknown: place it at the system's scale and
  // correct the size once the window's own scale is known.
  const float system_ppp = dpi_scale(GetDpiForSystem());
  // At a system DPI of 144, an inner size of 800 × 600 points becomes 1200 × 900 client pixels,
  // grown by the frame.
  const SIZE outer = outer_size(to_pixels(options.inner_size, system_ppp), w->style_, GetDpiForSystem());
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  // Without a position, CW_USEDEFAULT lets the system place the window.
  if (options.outer_position) {
    const SIZE p = to_pixels(*options.outer_position, system_ppp);
    x = p.cx;
    y = p.cy;
  }
  const std::wstring title = to_wide(options.title);
  // w.get() is the creation parameter that procedure reads at WM_NCCREATE.
  HWND hwnd = CreateWindowExW(0, class_name, title.c_str(), w->style_, x, y, outer.cx, outer.cy, nullptr, nullptr,
                              instance, w.get());
  if (!hwnd) return std::unexpected(last_error("CreateWindowExW"));
  // Now that the window's own DPI is known, the size is set again at that scale, which also
  // records requested_outer_.
  w->set_inner_size(options.inner_size);

  // A failed icon is only logged. The same handle serves as both the big and the small icon, and
  // icon_ keeps it until the destructor.
  if (options.icon) {
    w->icon_ = icon_from_rgba(*options.icon);
    if (w->icon_) {
      SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w->icon_));
      SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w->icon_));
    } else {
      log::warn(log_target, "the window icon was not made ({})", os_error_text(last_os_error()));
    }
  }
  if (!options.app_id.empty()) set_app_id(hwnd, options.app_id);
  return w;
}

// Clearing the user data first means the messages DestroyWindow sends go to DefWindowProcW instead
// of this half-destroyed object. The icon is destroyed only after the window that uses it.
MainWindow::~MainWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (icon_) DestroyIcon(icon_);
}

// Per-window DPI, which changes when the window moves to a monitor with another scale.
float MainWindow::pixels_per_point() const { return dpi_scale(GetDpiForWindow(hwnd_)); }

SIZE MainWindow::client_pixels() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Sizes and positions are in points, divided by the current scale; client_area and primary_monitor
// stay in pixels. At 1.5, a 1920 × 1080 monitor is reported as 1280 × 720.
WindowFacts MainWindow::facts() const {
  WindowFacts f;
  f.pixels_per_point = pixels_per_point();
  const float ppp = f.pixels_per_point;
  const SIZE client = client_pixels();
  f.inner_size = {client.cx / ppp, client.cy / ppp};
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  f.client_area = {origin.x, origin.y, client.cx, client.cy};
  RECT outer{};
  if (GetWindowRect(hwnd_, &outer)) f.outer_position = ui::Vec2{outer.left / ppp, outer.top / ppp};
  if (auto m = monitor_rect(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST)))
    f.monitor_size = ui::Vec2{(m->right - m->left) / ppp, (m->bottom - m->top) / ppp};
  // The point 0,0 always lies on the primary monitor.
  if (auto m = monitor_rect(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)))
    f.primary_monitor = PixelRect{m->left, m->top, m->right - m->left, m->bottom - m->top};
  f.visible = visible();
  f.minimized = minimized();
  f.focused = GetForegroundWindow() == hwnd_;
  return f;
}

// SW_SHOWNORMAL also activates the window; it is shown only when the options asked for a visible
// window.
void MainWindow::show_initially() {
  if (show_) ShowWindow(hwnd_, SW_SHOWNORMAL);
}

// requested_outer_ is stored before SetWindowPos, because resizing sends WM_GETMINMAXINFO, and
// handle reads the value there so the system's screen cap does not shrink the window.
void MainWindow::set_inner_size(ui::Vec2 size) {
  const UINT dpi = GetDpiForWindow(hwnd_);
  const SIZE outer = outer_size(to_pixels(size, dpi_scale(dpi)), style_, dpi);
  requested_outer_ = outer;
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The steps run in this order: size, position, visibility, minimize. The position is converted at
// the current scale, and minimize never restores a minimized window.
void MainWindow::apply(const CommandPlan& plan) {
  if (plan.inner_size) set_inner_size(*plan.inner_size);
  if (plan.outer_position) {
    const SIZE p = to_pixels(*plan.outer_position, pixels_per_point());
    SetWindowPos(hwnd_, nullptr, p.cx, p.cy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Showing never takes the focus here: the application activates when it means to.
  if (plan.visible && *plan.visible != visible()) ShowWindow(hwnd_, *plan.visible ? SW_SHOWNA : SW_HIDE);
  if (plan.minimize && !minimized()) ShowWindow(hwnd_, SW_MINIMIZE);
}

// The icon is cached, and WM_SETCURSOR is sent by hand with HTCLIENT so that handle loads the new
// cursor.
void MainWindow::set_cursor(ui::CursorIcon icon) {
  if (icon == cursor_) return;
  cursor_ = icon;
  POINT p{};
  // The cursor changes at once when the pointer is over the client area, not only at the
  // next pointer move.
  if (GetCursorPos(&p) && WindowFromPoint(p) == hwnd_) {
    SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

// The coordinates are client pixels, read as signed values so a captured pointer outside the
// window goes negative. At 1.5, x = 300 becomes 200 points.
void MainWindow::pointer_at(LPARAM lparam) {
  const float ppp = pixels_per_point();
  input_.current().pointer = ui::Vec2{GET_X_LPARAM(lparam) / ppp, GET_Y_LPARAM(lparam) / ppp};
}

LRESULT CALLBACK MainWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The object is stored before any hook can see a message of this window.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and after the destructor cleared
  // the slot, find no object.
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The system's frames between DispatchMessageW and here cannot be unwound through: an
  // exception of a hook (the tray's, the accessibility provider's) or of the window's own
  // handling stops here, and the loop ends as for a close and raises it again.
  try {
    // A hook that returns a value ends the handling; neither handle nor DefWindowProcW runs.
    if (auto handled = self->hooks_.dispatch({hwnd, message, wparam, lparam})) return *handled;
    return self->handle(message, wparam, lparam);
  } catch (...) {
    write_caught_panic();
    // Only the first exception is kept; later ones are written out but not raised again.
    if (!self->caught_) self->caught_ = std::current_exception();
    return 0;
  }
}

// Cases that return consume the message; those that break also reach DefWindowProcW.
LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      // Not passing WM_CLOSE on keeps the window alive; the event loop decides whether it closes.
      close_requested_ = true;
      return 0;
    case WM_QUERYENDSESSION:
      // A tray utility never holds up a log-off or a shutdown.
      return TRUE;
    case WM_ENDSESSION:
      // A nonzero wparam means the session really ends; the callback runs before this message
      // returns.
      if (wparam && session_end_) session_end_();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint validate the region so WM_PAINT does not repeat; the drawing
      // itself happens in a frame requested through wanted_.
      BeginPaint(hwnd_, &ps);
      EndPaint(hwnd_, &ps);
      wanted_ = true;
      return 0;
    }
    // Reporting the background as erased stops the system from filling the area before the
    // renderer draws the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_GETMINMAXINFO: {
      // The system caps a window at the screen's size; the application's size wins, as
      // a window taller than a small screen is what its own scrolling expects.
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      // A requested outer size of 1000 × 2000 on a screen 1080 high raises the maximum tracking
      // height to 2000.
      info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, requested_outer_.cx);
      info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, requested_outer_.cy);
      return 0;
    }
    // These break so that DefWindowProcW still handles them after a frame is asked for.
    case WM_SHOWWINDOW:
    case WM_SIZE:
    case WM_ACTIVATE:
      wanted_ = true;
      break;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(lparam);
      // The suggested rectangle is at the new DPI; adopting it keeps the window the same size in
      // points.
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      wanted_ = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      // Leave tracking is armed once per entry; WM_MOUSELEAVE disarms it so the next move arms it
      // again.
      if (!tracking_leave_) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd_, 0};
        tracking_leave_ = TrackMouseEvent(&t) != FALSE;
      }
      pointer_at(lparam);
      return 0;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      input_.current().pointer.reset();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: {
      const bool down = message != WM_LBUTTONUP;
      // Capture makes a release outside the window still arrive here, so the button is not left
      // down.
      if (down) SetCapture(hwnd_);
      else ReleaseCapture();
      pointer_at(lparam);
      input_.set_primary(down);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // A delta of 240 is 2 notches, or 100 points. A positive horizontal delta reduces x, the
      // opposite sign to vertical.
      const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA;
      if (message == WM_MOUSEWHEEL) input_.current().scroll_delta.y += notches * wheel_step;
      else input_.current().scroll_delta.x -= notches * wheel_step;
      return 0;
    }
    case WM_KEYDOWN:
      // GetKeyState sets the high bit, which makes the value negative, while Shift is held.
      if (wparam == VK_TAB) input_.press_tab(GetKeyState(VK_SHIFT) < 0);
      else if (wparam == VK_SPACE || wparam == VK_RETURN) input_.press_activate();
      return 0;
    case WM_CHAR: {
      const auto unit = static_cast<char16_t>(wparam);
      // A high surrogate waits for its low half. U+1F600 arrives as 0xD83D, 0xDE00: (0x3D << 10) +
      // 0x200 + 0x10000 = 0x1F600.
      if (unit >= 0xD800 && unit < 0xDC00) {
        high_surrogate_ = unit;
        return 0;
      }
      char32_t ch = unit;
      if (unit >= 0xDC00 && unit < 0xE000) {
        // A low surrogate without a high one is dropped, and so is a high one followed by anything
        // but a low surrogate.
        if (!high_surrogate_) return 0;
        ch = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
      }
      high_surrogate_ = 0;
      // Control characters (Tab, Enter, Backspace) reach the toolkit as keys.
      if (ch < 0x20 || ch == 0x7f) return 0;
      append_utf8(input_.current().text, ch);
      return 0;
    }
    case WM_SETCURSOR:
      // Only the client area is set here; borders and caption fall to DefWindowProcW, which
      // supplies the resize cursors.
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, cursor_ == ui::CursorIcon::PointingHand ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace lwk::window
