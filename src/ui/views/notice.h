#pragma once
// The notice under the status card: which one the window shows, chosen once per frame by
// the main panel and read by the status card and its explanation line.

#include <cstdint>

#include "ui/view_model.h"

namespace lwk::ui {

using NoticeCode = std::uint8_t;

inline constexpr NoticeCode NOTICE_ACCESSIBILITY = 0;
inline constexpr NoticeCode NOTICE_MOVE_REFUSED = 1;
inline constexpr NoticeCode NOTICE_NO_POINTER = 2;
inline constexpr NoticeCode NOTICE_PLATFORM = 3;
inline constexpr NoticeCode NOTICE_AWAKE_REFUSED = 4;
inline constexpr NoticeCode NOTICE_ENGINE_STOPPED = 5;
inline constexpr NoticeCode NO_NOTICE = 255;

// The first that applies: engine stopped, a block reason, keep-awake refused while
// running, the platform notice.
NoticeCode choose_notice(const MainViewModel& model);

// The notices that say everything themselves: the status card adds no explanation.
constexpr bool is_error_notice(NoticeCode code) {
  return code == NOTICE_ACCESSIBILITY || code == NOTICE_MOVE_REFUSED || code == NOTICE_NO_POINTER ||
         code == NOTICE_ENGINE_STOPPED;
}

}  // namespace lwk::ui
