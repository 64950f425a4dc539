#include <thread>

#include "platform/thread_name.h"

namespace lwk {
namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id g_main_thread = std::this_thread::get_id();

}  // namespace

bool is_main_thread() { return std::this_thread::get_id() == g_main_thread; }

}  // namespace lwk
