/*
 * A test double for the real file system: it can fail on cue and it counts every call. Each
 * override takes the one mutex and bumps its counter. It then either returns a scripted IoError or
 * hands the call to SystemFileSystem. A test sets the public fields before passing the object to
 * the code under test. Afterwards it checks the counters, touched() and the recorded sleeps.
 */
#pragma once
// The real file system with scripted failures and a record of what was attempted.
// Waits are recorded, not slept.

#include <chrono>
#include <mutex>
#include <new>
#include <vector>

#include "platform/file_system.h"

namespace lwk::testing {

class ScriptedFiles : public SystemFileSystem {
 public:
  // A failure count that a short test never uses up, so setting read_failures or replace_failures
  // to it makes every such call fail.
  static constexpr int kAlways = 1'000'000;

  // The first `read_failures` reads fail with `read_kind`.
  int read_failures = 0;
  IoKind read_kind = IoKind::PermissionDenied;
  // Reading runs out of memory.
  bool read_out_of_memory = false;
  // When set, every copy_new fails with PermissionDenied. The call is still counted in copies.
  bool copy_fails = false;
  // The first `replace_failures` replaces fail with `replace_kind`.
  int replace_failures = 0;
  IoKind replace_kind = IoKind::SharingViolation;
  // Any operation at all fails the test through `touched`.
  int reads = 0, writes = 0, replaces = 0, removes = 0, copies = 0, folders = 0;
  std::vector<std::chrono::nanoseconds> sleeps;

  // Adds up the six operation counters. Sleeps are not included, so a test that only waits still
  // reads zero here.
  int touched() const { return reads + writes + replaces + removes + copies + folders; }

  std::expected<std::string, IoError> read_file(const std::filesystem::path& path, uint64_t max_bytes) override {
    std::lock_guard lock(mutex_);
    // The counter goes up even when the read fails. With read_failures = 2, reads 0 and 1 fail and
    // the third is passed on. A scripted failure is checked before read_out_of_memory, so it takes
    // priority over the bad_alloc.
    if (reads++ < read_failures) return std::unexpected(scripted(read_kind));
    if (read_out_of_memory) throw std::bad_alloc();
    return SystemFileSystem::read_file(path, max_bytes);
  }
  std::expected<void, IoError> copy_new(const std::filesystem::path& from, const std::filesystem::path& to) override {
    std::lock_guard lock(mutex_);
    ++copies;
    if (copy_fails) return std::unexpected(scripted(IoKind::PermissionDenied));
    return SystemFileSystem::copy_new(from, to);
  }
  std::expected<void, IoError> create_folders(const std::filesystem::path& folder) override {
    std::lock_guard lock(mutex_);
    ++folders;
    return SystemFileSystem::create_folders(folder);
  }
  std::expected<void, IoError> write_durably(const std::filesystem::path& path, std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    ++writes;
    return SystemFileSystem::write_durably(path, bytes);
  }
  std::expected<void, IoError> replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    std::lock_guard lock(mutex_);
    // Counted like reads: the first replace_failures calls fail with replace_kind, and later calls
    // are passed to the real replace.
    if (replaces++ < replace_failures) return std::unexpected(scripted(replace_kind));
    return SystemFileSystem::replace(from, to);
  }
  std::expected<void, IoError> remove(const std::filesystem::path& path) override {
    std::lock_guard lock(mutex_);
    ++removes;
    return SystemFileSystem::remove(path);
  }
  // Only records the requested wait, so retry back-off runs at once and a test can compare the
  // waits it asked for.
  void sleep_for(std::chrono::nanoseconds duration) override {
    std::lock_guard lock(mutex_);
    sleeps.push_back(duration);
  }

 private:
  static IoError scripted(IoKind kind) { return IoError{kind, Error{"scripted failure"}}; }

  // Guards every counter and the sleeps vector, so calls arriving from several threads do not race
  // on them.
  std::mutex mutex_;
};

}  // namespace lwk::testing
