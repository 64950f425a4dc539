#pragma once
// The log file in the data folder's `logs` folder and the one process-wide sink that
// holds it. Every failure to open, write or rotate the file is silent: a program whose
// log cannot be opened runs without one.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/append_file.h"

namespace lwk {

inline constexpr uint64_t kLogLimit = 1'048'576;
inline constexpr const char* kLogFileName = "Lullwick.log";
inline constexpr const char* kOldLogFileName = "Lullwick.old.log";

struct LogFile {
  LogFile(std::filesystem::path folder, AppendFile file, uint64_t bytes_written, uint64_t limit)
      : folder(std::move(folder)), file(std::move(file)), bytes_written(bytes_written), limit(limit) {}

  const std::filesystem::path folder;
  std::mutex lock;  // over the next three fields
  AppendFile file;
  uint64_t bytes_written;  // saturates instead of wrapping
  bool full = false;       // once set, logger records are dropped
  const uint64_t limit;
};

// Creates the folder and opens Lullwick.log in it for appending; nothing on failure.
std::unique_ptr<LogFile> open_log_file(const std::filesystem::path& folder, uint64_t limit);

// Whether Lullwick.log exists with a size of at least `limit`.
bool log_needs_rotation(const std::filesystem::path& folder, uint64_t limit);

// A slot that is set at most once and then holds the log file for the rest of the
// process.
class LogSink {
 public:
  // False when a file is already set; the new one is then closed.
  bool set(std::unique_ptr<LogFile> file);
  LogFile* get() const { return file_.load(std::memory_order_acquire); }

 private:
  std::mutex set_lock_;
  std::unique_ptr<LogFile> owned_;
  std::atomic<LogFile*> file_{nullptr};
};

LogSink& process_log_sink();

// Writes the bytes whole under the file's lock, whatever the limit says.
void log_sink_write(LogSink& sink, std::string_view bytes);

// At start: when the log has reached its limit, it becomes Lullwick.old.log and a new
// one starts with a header line.
void rotate_log_at_start();
void rotate_log_at_start(LogSink& sink);

uint64_t saturating_add(uint64_t a, uint64_t b);

// The header line of this start, with a fresh time stamp.
std::string log_session_header();
// The same line from its parts: "[]" for no arguments, each argument quoted with
// backslash, quote and control characters escaped.
std::string log_session_header(std::string_view timestamp, uint32_t pid, std::span<const std::string> args);

// The local time now as log lines start.
std::string log_timestamp_now();

}  // namespace lwk
