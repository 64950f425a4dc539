/*
 * Outside Windows there is no crash filter, so installing one does nothing.
 */
#include "log/panic_hook.h"

namespace lwk::detail {

void install_crash_filter() {}

}  // namespace lwk::detail
