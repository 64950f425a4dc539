#pragma once
// The panic hook's log for tests of other threads' panics. The hook keeps its sink for
// the rest of the process, so one log lives as long as the process and each test
// reads only what was added after it started.

#include <filesystem>
#include <string>

#include "log/log_file.h"
#include "log/panic_hook.h"
#include "support/temp_folder.h"

namespace lwk::testing {

class PanicLog {
 public:
  static PanicLog& instance() {
    static TempFolder folder;  // removed at exit
    // Never destroyed, like the program's own sink: a detached thread may have written
    // to it, and may still write during exit.
    static PanicLog* log = new PanicLog(folder.path());
    return *log;
  }

  // Forgets what was written so far.
  void clear() { seen_ = read_bytes(file_).size(); }

  // What was written since the last clear().
  std::string text() const { return read_bytes(file_).substr(seen_); }

 private:
  explicit PanicLog(const std::filesystem::path& folder) : file_(folder / kLogFileName) {
    sink_.set(open_log_file(folder, kLogLimit));
    install_panic_hook(sink_);
  }

  std::filesystem::path file_;
  LogSink sink_;
  std::size_t seen_ = 0;
};

}  // namespace lwk::testing
