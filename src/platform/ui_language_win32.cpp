#include <windows.h>

#include "platform/ui_language.h"

namespace lwk {

uint16_t user_ui_language_id() { return GetUserDefaultUILanguage(); }

}  // namespace lwk
