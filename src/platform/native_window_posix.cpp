#include "platform/native_window.h"

namespace lwk {

// The native build has no windows.
void hide_native_window(void*) {}
void show_native_window(void*, bool) {}

}  // namespace lwk
