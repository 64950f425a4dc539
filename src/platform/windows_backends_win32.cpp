#include <windows.h>

#include "platform/windows_awake_guard.h"
#include "platform/windows_idle_clock.h"
#include "platform/windows_pointer.h"

namespace lwk {

std::optional<BlockReason> WindowsPointer::blocked_reason() { return std::nullopt; }

std::optional<BlockReason> WindowsPointer::move_by(int32_t dx, int32_t dy) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = 0;
  input.mi.dwFlags = MOUSEEVENTF_MOVE;
  input.mi.time = 0;
  input.mi.dwExtraInfo = 0;
  if (SendInput(1, &input, sizeof(INPUT)) == 1) return std::nullopt;
  return BlockReason::MoveRefused;
}

std::optional<PointerPoint> WindowsPointer::position() {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return PointerPoint{p.x, p.y};
}

void WindowsPointer::set_position(int32_t x, int32_t y) { SetCursorPos(x, y); }

std::optional<std::chrono::nanoseconds> WindowsIdleClock::idle_time() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof(LASTINPUTINFO);
  if (!GetLastInputInfo(&info)) return std::nullopt;
  return idle_between(info.dwTime, GetTickCount());
}

WindowsAwakeGuard::~WindowsAwakeGuard() {
  if (held_) SetThreadExecutionState(ES_CONTINUOUS);
  held_ = false;
}

bool WindowsAwakeGuard::set_awake(bool on) {
  if (on) {
    held_ = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED) != 0;
  } else {
    SetThreadExecutionState(ES_CONTINUOUS);
    held_ = false;
  }
  return held_;
}

}  // namespace lwk
