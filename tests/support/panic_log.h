#pragma once
// The panic hook's log for tests of other threads' panics. The hook keeps its sink for
// the rest of the process, so one log lives as long as the process and each test
// reads only what was added after it started.

#include <mutex>
#include <string>

#include "log/log_file.h"
#include "log/panic_hook.h"
#include "support/temp_folder.h"

namespace lwk::testing {

class PanicLog {
 public:
  static PanicLog& instance() {
    static PanicLog log;
    return log;
  }

  // Forgets what was written so far.
  void clear() { seen_ = read_bytes(folder_ / kLogFileName).size(); }

  // What was written since the last clear(). Read under the file's lock, so that a
  // thread that wrote is done with the file before the test goes on (and, at exit,
  // before the log is destroyed).
  std::string text() const {
    std::lock_guard lock(sink_.get()->lock);
    return read_bytes(folder_ / kLogFileName).substr(seen_);
  }

 private:
  PanicLog() {
    sink_.set(open_log_file(folder_.path(), kLogLimit));
    install_panic_hook(sink_);
  }

  TempFolder folder_;
  LogSink sink_;
  std::size_t seen_ = 0;
};

}  // namespace lwk::testing
