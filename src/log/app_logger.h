#pragma once
// The logger that the facade calls for every record: warnings and errors go to the
// log file until it reaches its limit, then one "log full" line replaces them for the
// rest of the run. Each line is also echoed to standard error when that is a terminal.

#include <functional>
#include <string>
#include <string_view>

#include "log/log.h"
#include "log/log_file.h"

namespace lwk {

// "2025-01-02 03:04:05.678 WARN  [Lullwick::prefs] message\n".
std::string format_record_line(std::string_view timestamp, log::Level level, std::string_view target,
                               std::string_view message);
std::string format_log_full_line(std::string_view timestamp);

class AppLogger final : public log::Logger {
 public:
  using Echo = std::function<void(std::string_view line)>;

  // `echo` receives every record line when `echo_to_stderr` is set; by default it
  // writes to standard error.
  AppLogger(LogSink& sink, bool echo_to_stderr, Echo echo = {});

  bool enabled(log::Level level) const override;
  void log(const log::Record& record) override;
  void flush() override {}

 private:
  LogSink& sink_;
  const bool echo_to_stderr_;
  Echo echo_;
};

// Opens the log in `logs_folder` and, only when it opens, puts it into the process
// sink, writes the header line, installs the panic hook and registers the logger with
// the facade at warning level. Returns whether the log is open.
bool start_logging(const std::filesystem::path& logs_folder);

}  // namespace lwk
