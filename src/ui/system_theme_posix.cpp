#include "ui/system_theme.h"

namespace lwk::ui {

std::optional<bool> system_prefers_dark() { return std::nullopt; }

}  // namespace lwk::ui
