/*
 * Opens, writes and rotates the log file, and builds its session header line. The file lives in a
 * LogSink that is set once and then read through an atomic pointer without locking. Each write
 * holds the LogFile's own mutex and adds to bytes_written. The logger's limit check and rotation
 * both rely on that count.
 */
#include "log/log_file.h"

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace lwk {
namespace {

#if defined(_WIN32)
constexpr const char* kOsName = "windows";
#else
constexpr const char* kOsName = "linux";
#endif

void append_quoted(std::string& out, std::string_view arg) {
  out += '"';
  for (const char c : arg) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

// a > UINT64_MAX - b holds exactly when a + b would overflow, so the sum clamps instead of
// wrapping.
uint64_t saturating_add(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

std::string log_timestamp_now() { return format_log_timestamp(to_local(wall_now())); }

std::unique_ptr<LogFile> open_log_file(const std::filesystem::path& folder, uint64_t limit) {
  if (!system_file_system()->create_folders(folder)) return nullptr;
  auto file = AppendFile::open(folder / kLogFileName);
  if (!file) return nullptr;
  // An unknown size counts as 0, so the limit is measured from an empty file.
  const uint64_t size = file->size().value_or(0);
  return std::make_unique<LogFile>(folder, std::move(*file), size, limit);
}

bool log_needs_rotation(const std::filesystem::path& folder, uint64_t limit) {
  const auto size = lwk::file_size(folder / kLogFileName);
  // A missing or unmeasurable file never needs rotating.
  return size && *size >= limit;
}

bool LogSink::set(std::unique_ptr<LogFile> file) {
  std::lock_guard lock(set_lock_);
  if (owned_) return false;
  owned_ = std::move(file);
  // The release store pairs with the acquire load in get. A reader therefore sees either nullptr
  // or a fully built LogFile.
  file_.store(owned_.get(), std::memory_order_release);
  return true;
}

LogSink& process_log_sink() {
  // Never destroyed: threads and the panic hook may still write during exit.
  static LogSink* sink = new LogSink();
  return *sink;
}

void log_sink_write(LogSink& sink, std::string_view bytes) {
  LogFile* log = sink.get();
  if (log == nullptr) return;
  std::lock_guard lock(log->lock);
  // This is counted even past the limit; only logger records look at full.
  if (log->file.write(bytes)) log->bytes_written = saturating_add(log->bytes_written, bytes.size());
}

void rotate_log_at_start() { rotate_log_at_start(process_log_sink()); }

void rotate_log_at_start(LogSink& sink) {
  LogFile* log = sink.get();
  if (log == nullptr) return;
  const std::string header = log_session_header();
  std::lock_guard lock(log->lock);
  // Holding the file's mutex keeps logger writes out while the file is swapped.
  if (!log_needs_rotation(log->folder, log->limit)) return;
  auto files = system_file_system();
  if (!files->create_folders(log->folder)) return;
  // The rename's result is ignored. Reopening below then either gets a new empty file or the same
  // one.
  if (log_needs_rotation(log->folder, log->limit)) {
    (void)files->replace(log->folder / kLogFileName, log->folder / kOldLogFileName);
  }
  auto fresh = AppendFile::open(log->folder / kLogFileName);
  // If reopening fails, the old file stays open with its count and full flag unchanged.
  if (!fresh) return;
  const uint64_t fresh_size = fresh->size().value_or(0);
  const uint64_t old_size = log->bytes_written;
  log->file = std::move(*fresh);
  log->bytes_written = fresh_size;
  // Clearing full lets logger records into the fresh file again.
  log->full = false;
  // A failed rename leaves the same big file open again: no second header then.
  if (fresh_size < old_size && log->file.write(header)) {
    log->bytes_written = saturating_add(log->bytes_written, header.size());
  }
}

std::string log_session_header() {
  return log_session_header(log_timestamp_now(), current_process_id(), process_arguments());
}

std::string log_session_header(std::string_view timestamp, uint32_t pid, std::span<const std::string> args) {
  std::string list = "[";
  for (size_t i = 0; i < args.size(); ++i) {
    // Two arguments x and y give ["x", "y"].
    if (i > 0) list += ", ";
    append_quoted(list, args[i]);
  }
  list += "]";
  // The architecture text is fixed; only the OS name depends on the build.
  return fmt::format("{} ==== Lullwick {} started on {}/x86_64, pid {}, args {}\n", timestamp, LWK_VERSION, kOsName,
                     pid, list);
}

}  // namespace lwk
