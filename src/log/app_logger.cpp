/*
 * Formats error and warning records into lines and appends them to the process log file under its
 * mutex while they fit the limit. It optionally echoes each line through a callback. start_logging
 * wires the file, the header, the panic hook and this logger into the facade in that order.
 */
#include "log/app_logger.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "log/panic_hook.h"
#include "platform/terminal.h"

namespace lwk {
namespace {

void write_stderr(std::string_view line) {
  // This one mutex stops echoed lines from different threads interleaving.
  static std::mutex stderr_lock;
  std::lock_guard lock(stderr_lock);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string format_record_line(std::string_view timestamp, log::Level level, std::string_view target,
                               std::string_view message) {
  const char* word = level == log::Level::Error ? "ERROR" : "WARN";
  // The word is padded to five columns, so "WARN" gets a trailing space and aligns with "ERROR".
  return fmt::format("{} {:<5} [{}] {}\n", timestamp, word, target, message);
}

std::string format_log_full_line(std::string_view timestamp) {
  return fmt::format("{} WARN  log full, records dropped until the next start\n", timestamp);
}

AppLogger::AppLogger(LogSink& sink, bool echo_to_stderr, Echo echo)
    : sink_(sink), echo_to_stderr_(echo_to_stderr), echo_(echo ? std::move(echo) : Echo(write_stderr)) {}

bool AppLogger::enabled(log::Level level) const { return level == log::Level::Error || level == log::Level::Warn; }

void AppLogger::log(const log::Record& record) {
  if (!enabled(record.level)) return;
  const std::string line = format_record_line(log_timestamp_now(), record.level, record.target, record.message);
  if (LogFile* file = sink_.get()) {
    std::lock_guard lock(file->lock);
    if (!file->full) {
      // The first line that would pass the limit is dropped and replaces itself with the full
      // line, which may cross the limit. For example, with a limit of 100 and 90 bytes written, a
      // 20-byte line sets full.
      if (saturating_add(file->bytes_written, line.size()) <= file->limit) {
        // Only successful writes count towards bytes_written.
        if (file->file.write(line)) file->bytes_written = saturating_add(file->bytes_written, line.size());
      } else {
        file->full = true;
        const std::string full_line = format_log_full_line(log_timestamp_now());
        if (file->file.write(full_line)) file->bytes_written = saturating_add(file->bytes_written, full_line.size());
      }
    }
  }
  // The echo happens even when the file dropped the line or no file is set.
  if (echo_to_stderr_) echo_(line);
}

bool start_logging(const std::filesystem::path& logs_folder) {
  auto file = open_log_file(logs_folder, kLogLimit);
  if (!file) return false;
  LogSink& sink = process_log_sink();
  sink.set(std::move(file));
  log_sink_write(sink, log_session_header());
  install_panic_hook(sink);
  // Allocated once and never freed, since the facade needs the logger to live until the process
  // ends.
  static AppLogger* logger = new AppLogger(sink, stderr_is_terminal());
  log::set_logger(logger);
  // Warn lets errors and warnings through the facade's early check, so info and debug records are
  // never formatted.
  log::set_max_level(log::Level::Warn);
  return true;
}

}  // namespace lwk
