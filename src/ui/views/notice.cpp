/*
 * Picks the single notice to show from the view model, taking the first case that holds, in order
 * of precedence.
 */
#include "ui/views/notice.h"

namespace lwk::ui {

NoticeCode choose_notice(const MainViewModel& model) {
  const EngineStatus& s = model.engine_status;
  if (model.engine_stopped) return NOTICE_ENGINE_STOPPED;
  if (s.blocked) {
    switch (*s.blocked) {
      case BlockReason::MoveRefused: return NOTICE_MOVE_REFUSED;
      case BlockReason::AccessibilityNeeded: return NOTICE_ACCESSIBILITY;
      case BlockReason::PointerUnavailable: return NOTICE_NO_POINTER;
    }
  }
  // A refused keep-awake counts only while running.
  if (s.mode.kind == EngineMode::Kind::Running && !s.keep_awake_granted) return NOTICE_AWAKE_REFUSED;
  if (s.platform_notice) return NOTICE_PLATFORM;
  return NO_NOTICE;
}

}  // namespace lwk::ui
