// A second process for the Windows tests. It writes what it saw to an output file and
// tells the outcome by its exit code:
//   hold <data folder> <out>     take the instance lock, write "held", then sleep
//   second <data folder> <out>   start as a second copy: find the lock busy, wake
//   autostart-on <out>           switch the start-up entry on from wherever it runs
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "autostart/autostart.h"
#include "instance/instance_lock.h"
#include "instance/wake_event.h"
#include "log/log.h"
#include "platform/text_win32.h"

namespace {

class FileLogger final : public lwk::log::Logger {
 public:
  explicit FileLogger(std::ofstream& out) : out_(out) {}
  bool enabled(lwk::log::Level) const override { return true; }
  void log(const lwk::log::Record& r) override { out_ << "[" << r.target << "] " << r.message << std::endl; }

 private:
  std::ofstream& out_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring mode = argv[1];
  std::ofstream out(argv[argc - 1], std::ios::trunc);
  static FileLogger logger(out);
  lwk::log::set_logger(&logger);
  lwk::log::set_max_level(lwk::log::Level::Trace);

  if (mode == L"hold" && argc == 4) {
    auto lock = lwk::take_instance_lock(argv[2]);
    if (!std::holds_alternative<lwk::InstanceLock>(lock)) return 3;
    out << "held" << std::endl;
    Sleep(INFINITE);
  }
  if (mode == L"second" && argc == 4) {
    auto lock = lwk::take_instance_lock(argv[2]);
    if (std::holds_alternative<lwk::InstanceLock>(lock)) return 10;
    if (auto* unavailable = std::get_if<lwk::InstanceLockUnavailable>(&lock)) {
      out << unavailable->error.text << std::endl;
      return 12;
    }
    const auto woken = lwk::wake_running_copy(argv[2]);
    if (!woken) {
      out << woken.error().text << std::endl;
      return 11;
    }
    return 0;
  }
  if (mode == L"autostart-on" && argc == 3) {
    const auto error = lwk::set_autostart(true);
    out << "result " << error.value_or("none") << std::endl;
    return error ? 20 : 0;
  }
  return 2;
}
