#pragma once
// The one shared store of the user's settings: the engine thread and the App read,
// change and save through it. A save replaces the whole file or leaves the old one;
// a file that was unusable at load is never written unless a copy of it was made.
//
// Locks: the save lock is always taken before the data lock, and the data lock is
// never held while a file is touched.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "prefs/preferences.h"

namespace lwk {

inline constexpr const char* kPrefsTarget = "Lullwick::prefs";
inline constexpr const char* kUntouchedText = "the preferences file is unreadable and was not backed up: left untouched";

class PrefsStore {
 public:
  // `path` absent: a store that never touches the disk. `writable` false: the file
  // on disk was unusable and not backed up, so it is never written.
  PrefsStore(std::optional<std::filesystem::path> path, Preferences values, bool writable,
             std::shared_ptr<FileSystem> files = system_file_system());

  Preferences snapshot() const;

  // Applies the change, raises the revision when a value changed, and saves.
  // The new values are kept in memory even when they cannot be written.
  [[nodiscard]] std::expected<void, Error> update(const std::function<void(Preferences&)>& change);

  // Writes the file when a change is unsaved; at most one save runs at a time.
  [[nodiscard]] std::expected<void, Error> save();

  const std::optional<std::filesystem::path>& path() const { return path_; }
  bool writable() const { return writable_; }
  uint64_t revision() const;
  uint64_t saved_revision() const;
  bool dirty() const;

 private:
  std::expected<void, Error> write_file(const Preferences& values);

  const std::optional<std::filesystem::path> path_;
  const bool writable_;
  const std::shared_ptr<FileSystem> files_;

  mutable std::mutex data_mutex_;
  Preferences preferences_;
  uint64_t revision_ = 0;

  mutable std::mutex save_mutex_;
  uint64_t saved_revision_ = 0;
};

// Reads data_folder/preferences.json once at start. Never fails and never writes the
// file; a missing file is silent, an unusable one is backed up (at most two warnings).
// Unusable: unreadable, unparsable, nested past the readers' limit, larger than 1 MiB,
// or throwing while it is read (out of memory).
// `holds_instance_lock`: this copy holds the single-instance lock, so no other copy
// can be saving, and the temporary files that killed saves left behind
// ("preferences.json.<pid>.tmp") are removed; without the lock they are left alone.
std::shared_ptr<PrefsStore> load_preferences(const std::optional<std::filesystem::path>& data_folder,
                                             bool holds_instance_lock);
std::shared_ptr<PrefsStore> load_preferences(const std::optional<std::filesystem::path>& data_folder,
                                             bool holds_instance_lock, std::shared_ptr<FileSystem> files);

// Copies an unusable file beside itself under a name dated with `now` (the local
// time); returns whether a copy now exists.
bool backup_unusable_prefs(const std::filesystem::path& path, FileSystem& files, const LocalDateTime& now);
bool backup_unusable_prefs(const std::filesystem::path& path);

}  // namespace lwk
