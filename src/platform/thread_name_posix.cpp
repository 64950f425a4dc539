#include <pthread.h>

#include <string>

#include "platform/thread_name.h"

namespace lwk {
namespace {

// Linux threads inherit their creator's name and keep 15 bytes of it, so the full
// name given here is kept for reading back.
thread_local std::optional<std::string> t_name;

}  // namespace

void set_current_thread_name(std::string_view name) {
  t_name = std::string(name);
  const std::string text(name.substr(0, 15));
  pthread_setname_np(pthread_self(), text.c_str());
}

std::optional<std::string> current_thread_name() { return t_name; }

}  // namespace lwk
