#pragma once
// The last row of the window: the version, the language and theme choices, "Hide to
// tray" and "Quit". Reads only the language and the toolkit's current look.

#include <vector>

#include "prefs/preferences.h"
#include "ui/ui.h"
#include "ui/ui_action.h"

namespace lwk::ui {

void footer_bar(Ui& ui, Language language, std::vector<UiAction>& actions);

}  // namespace lwk::ui
