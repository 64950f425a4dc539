/*
 * Loads the preferences file once at start and keeps its values in a PrefsStore that the rest of
 * the program reads, changes and saves. Loading retries briefly and treats a missing file as
 * defaults. Any other failure is treated as an unusable file, which is copied to a dated backup
 * before defaults are used. Changes raise a revision under the data lock, and a save writes only a
 * revision newer than the last one written, through a temporary file that then replaces the real
 * one.
 */
#include "prefs/prefs_store.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "log/log.h"
#include "platform/process.h"
#include "platform/utf8.h"
#include "prefs/preferences_json.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;

// Three reads at most, with a pause before each of the two retries.
constexpr int kReadAttempts = 3;
// The file holds a few hundred bytes; one of megabytes is damaged, and reading it whole
// could cost more memory than the program ever needs.
constexpr uint64_t kMaxPrefsBytes = 1'048'576;
constexpr int kReplaceAttempts = 4;
constexpr auto kRetryPause = 100ms;
constexpr int kBackupCandidates = 100;
constexpr const char* kPrefsFileName = "preferences.json";

// Keeps an update inside the 1..4 range the reader produces, so 0 becomes 3 and 9 becomes 4 before
// the values are compared or saved.
void normalise(Preferences& prefs) {
  if (prefs.each_minutes_moving == 0) prefs.each_minutes_moving = 3;
  if (prefs.each_minutes_moving > 4) prefs.each_minutes_moving = 4;
}

// A file that is missing or too large stays so; any other failure may pass.
bool worth_retrying_read(IoKind kind) { return kind != IoKind::NotFound && kind != IoKind::TooLarge; }

// Another program (an editor, a virus scanner) may hold the file for a moment.
bool worth_retrying_replace(IoKind kind) {
  return kind == IoKind::PermissionDenied || kind == IoKind::SharingViolation || kind == IoKind::LockViolation;
}

// Formats yyyymmdd-hhmmss from the date and the seconds since midnight; second_of_day 3725 gives
// the time part 010205.
std::string backup_stamp(const LocalDateTime& t) {
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(t.date.year()),
                     static_cast<unsigned>(t.date.month()), static_cast<unsigned>(t.date.day()),
                     t.second_of_day / 3600, t.second_of_day / 60 % 60, t.second_of_day % 60);
}

std::expected<std::filesystem::path, Error> free_backup_name(const std::filesystem::path& path, FileSystem& files,
                                                             const LocalDateTime& now) {
  const auto name = file_name_text(path);
  if (!name) return std::unexpected(Error{"no file name"});
  const std::string stamp = backup_stamp(now);
  // The bare stamp is tried first, then suffixes 1 to 99; the first name with no metadata wins,
  // and with all 100 taken the backup fails.
  for (int n = 0; n < kBackupCandidates; ++n) {
    const std::string candidate =
        n == 0 ? fmt::format("{}.bak-{}", *name, stamp) : fmt::format("{}.bak-{}-{}", *name, stamp, n);
    auto path_candidate = path;
    path_candidate.replace_filename(path_from_utf8(candidate));
    if (!files.has_metadata(path_candidate)) return path_candidate;
  }
  return std::unexpected(Error{"no free backup name"});
}

// "preferences.json.<pid>.tmp", the temporary file of a save by process <pid>.
bool is_save_temporary(std::string_view name) {
  constexpr std::string_view prefix = "preferences.json.";
  constexpr std::string_view suffix = ".tmp";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  const std::string_view pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // The pid part must be one to ten digits without a leading zero, so "preferences.json.4242.tmp"
  // matches while "preferences.json.0042.tmp", "preferences.json..tmp" and
  // "preferences.json.12a.tmp" do not.
  if (pid.empty() || pid.size() > 10 || (pid.size() > 1 && pid.front() == '0')) return false;
  return std::ranges::all_of(pid, [](char c) { return c >= '0' && c <= '9'; });
}

// A save killed between writing its temporary file and renaming it leaves the file
// behind, and nothing else would ever remove it. Failures only leave it for next time.
void remove_leftover_temporaries(const std::filesystem::path& folder, FileSystem& files) {
  std::error_code error;
  // Iteration ends quietly at the first directory error, leaving the remaining entries for a later
  // start.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto name = file_name_text(it->path());
    if (!name || !is_save_temporary(*name)) continue;
    std::error_code status_error;
    // symlink_status looks at the entry itself, so links and folders with a matching name are
    // never removed.
    if (!std::filesystem::is_regular_file(it->symlink_status(status_error)) || status_error) continue;
    (void)files.remove(it->path());
  }
}

// The file's values, or nothing when there is no file, or the warning that says why it
// cannot be used.
std::expected<std::optional<Preferences>, std::string> read_prefs_file(const std::filesystem::path& path,
                                                                       FileSystem& files) {
  auto text = files.read_file(path, kMaxPrefsBytes);
  // The count starts at 1 because the first read already happened; a missing or oversized file
  // skips the retries.
  for (int attempt = 1; attempt < kReadAttempts && !text && worth_retrying_read(text.error().kind); ++attempt) {
    files.sleep_for(kRetryPause);
    text = files.read_file(path, kMaxPrefsBytes);
  }
  if (!text) {
    if (text.error().kind == IoKind::NotFound) return std::nullopt;
    return std::unexpected(
        fmt::format("preferences {} not readable ({}), defaults used", path_text(path), text.error().error.text));
  }
  std::string_view body = *text;
  // One leading byte-order mark is allowed and removed here; parse_preferences refuses a second
  // one.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  auto parsed = parse_preferences(body);
  if (!parsed) {
    return std::unexpected(
        fmt::format("preferences {} unparsable ({}), defaults used", path_text(path), parsed.error().text));
  }
  return std::move(*parsed);
}

}  // namespace

bool backup_unusable_prefs(const std::filesystem::path& path, FileSystem& files, const LocalDateTime& now) {
  auto target = free_backup_name(path, files, now);
  if (target) {
    // A failed copy is folded into target, so both kinds of failure share the warning below.
    if (auto copied = files.copy_new(path, *target); !copied) target = std::unexpected(copied.error().error);
  }
  if (!target) {
    log::warn(kPrefsTarget, "unusable preferences could not be backed up ({}), never written over",
              target.error().text);
    // false makes load_preferences build an unwritable store, so the damaged file is never
    // replaced by a save.
    return false;
  }
  log::warn(kPrefsTarget, "unusable preferences kept as {}", path_text(*target));
  return true;
}

bool backup_unusable_prefs(const std::filesystem::path& path) {
  return backup_unusable_prefs(path, *system_file_system(), to_local(wall_now()));
}

std::shared_ptr<PrefsStore> load_preferences(const std::optional<std::filesystem::path>& data_folder,
                                             bool holds_instance_lock) {
  return load_preferences(data_folder, holds_instance_lock, system_file_system());
}

std::shared_ptr<PrefsStore> load_preferences(const std::optional<std::filesystem::path>& data_folder,
                                             bool holds_instance_lock, std::shared_ptr<FileSystem> files) {
  // Without a data folder the store lives only in memory; its saves return at once because the
  // path is absent.
  if (!data_folder) return std::make_shared<PrefsStore>(std::nullopt, Preferences{}, true, std::move(files));
  const std::filesystem::path path = *data_folder / kPrefsFileName;
  if (holds_instance_lock) remove_leftover_temporaries(*data_folder, *files);

  std::expected<std::optional<Preferences>, std::string> read;
  try {
    read = read_prefs_file(path, *files);
  } catch (const std::exception& e) {
    // Running out of memory, most likely: the file then cannot be used, like a damaged one.
    read = std::unexpected(fmt::format("preferences {} not readable ({}), defaults used", path_text(path), e.what()));
  }
  if (read) return std::make_shared<PrefsStore>(path, read->value_or(Preferences{}), true, std::move(files));
  log::warn(kPrefsTarget, "{}", read.error());
  const bool writable = backup_unusable_prefs(path, *files, to_local(wall_now()));
  return std::make_shared<PrefsStore>(path, Preferences{}, writable, std::move(files));
}

PrefsStore::PrefsStore(std::optional<std::filesystem::path> path, Preferences values, bool writable,
                       std::shared_ptr<FileSystem> files)
    : path_(std::move(path)), writable_(writable), files_(std::move(files)), preferences_(std::move(values)) {}

Preferences PrefsStore::snapshot() const {
  std::lock_guard lock(data_mutex_);
  return preferences_;
}

uint64_t PrefsStore::revision() const {
  std::lock_guard lock(data_mutex_);
  return revision_;
}

uint64_t PrefsStore::saved_revision() const {
  std::lock_guard lock(save_mutex_);
  return saved_revision_;
}

// Reads both counters while holding both locks, so a save finishing in between cannot leave the
// pair inconsistent.
bool PrefsStore::dirty() const {
  std::lock_guard save_lock(save_mutex_);
  std::lock_guard data_lock(data_mutex_);
  return revision_ > saved_revision_;
}

std::expected<void, Error> PrefsStore::update(const std::function<void(Preferences&)>& change) {
  {
    std::unique_lock lock(data_mutex_);
    // The change runs on a copy, so a change that throws leaves the stored values and revision as
    // they were.
    Preferences next = preferences_;
    change(next);
    normalise(next);
    // An unchanged result raises no revision but still calls save, which writes an earlier change
    // whose save failed; the data lock is released first because save takes the save lock and then
    // the data lock.
    if (next == preferences_) {
      lock.unlock();
      return save();
    }
    preferences_ = std::move(next);
    ++revision_;
  }
  if (!path_) return {};
  // The new values stay in memory and the revision stays raised, so dirty() reports them, but
  // nothing is written.
  if (!writable_) return std::unexpected(Error{kUntouchedText});
  return save();
}

std::expected<void, Error> PrefsStore::save() {
  if (!path_) return {};
  std::lock_guard save_lock(save_mutex_);
  Preferences values;
  uint64_t revision = 0;
  {
    std::lock_guard data_lock(data_mutex_);
    values = preferences_;
    revision = revision_;
  }
  // A revision at or below the saved one is already on disk; an update that raises the revision
  // after this copy stays dirty until its own save.
  if (revision <= saved_revision_ || !writable_) return {};
  if (auto written = write_file(values); !written) return written;
  // Raised only after a successful write, so a failed save leaves the store dirty for the next
  // attempt.
  saved_revision_ = revision;
  return {};
}

std::expected<void, Error> PrefsStore::write_file(const Preferences& values) {
  const std::filesystem::path& path = *path_;
  if (!path.has_parent_path()) return std::unexpected(Error{"no parent folder"});
  if (auto made = files_->create_folders(path.parent_path()); !made) return std::unexpected(made.error().error);
  auto text = render_preferences(values);
  if (!text) return std::unexpected(text.error());
  const auto name = file_name_text(path);
  if (!name) return std::unexpected(Error{"no file name"});
  auto temporary = path;
  // With pid 4242 the temporary is "preferences.json.4242.tmp" in the same folder, the form
  // is_save_temporary recognises at a later start that holds the lock.
  temporary.replace_filename(path_from_utf8(fmt::format("{}.{}.tmp", *name, current_process_id())));

  std::expected<void, IoError> result = files_->write_durably(temporary, *text);
  if (result) {
    // The replace is retried after a pause only for permission, sharing and lock violations, four
    // attempts in all; any other failure ends the loop at once.
    for (int attempt = 1;; ++attempt) {
      result = files_->replace(temporary, path);
      if (result || attempt == kReplaceAttempts || !worth_retrying_replace(result.error().kind)) break;
      files_->sleep_for(kRetryPause);
    }
  }
  if (!result) {
    (void)files_->remove(temporary);
    return std::unexpected(result.error().error);
  }
  return {};
}

}  // namespace lwk
