#pragma once
// The plain-words line under the countdown: what the last move did, or when the active
// hours open again. Pure text building; the status card also calls it for the other
// language to reserve the taller of the two.

#include <array>
#include <optional>
#include <string>

#include "ui/view_model.h"
#include "ui/views/notice.h"

namespace lwk::ui {

// "No day", "Every day", a run of three or more ("Mon–Fri"), or the days listed.
std::string active_days_text(const std::array<bool, 7>& days, Language language);

std::optional<std::string> status_explanation(const MainViewModel& model, NoticeCode notice, Language language);

}  // namespace lwk::ui
