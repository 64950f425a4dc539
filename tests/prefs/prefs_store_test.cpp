/*
 * Exercises PrefsStore through load_preferences and through its constructor. A ScriptedFiles makes
 * reads, copies and renames fail on cue and counts calls and retry sleeps. update applies a
 * change, normalises it, and saves at once when a value changed. revision counts changes,
 * saved_revision is the last one written, and dirty reports a change not yet on disk. Reads and
 * renames are retried with 100 ms sleeps, and a damaged file is replaced only after a backup copy
 * exists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "prefs/preferences_json.h"
#include "prefs/prefs_store.h"
#include "prefs/scripted_files.h"
#include "support/recording_logger.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;
using testing::names_in;
using testing::read_bytes;
using test::RecordingLogger;
using testing::ScriptedFiles;
using testing::TempFolder;
using testing::write_bytes;

const auto set_french = [](Preferences& p) { p.language = Language::French; };

// The expected file text for a value; value() throws if rendering fails, which fails the test.
std::string text_of(const Preferences& p) { return render_preferences(p).value(); }

// With no data folder the store keeps changes in memory only: update and save both succeed, and
// files records no call of any kind.
TEST(PrefsStore, WithoutADataFolderAcceptsChangesAndNeverTouchesTheDisk) {
  auto files = std::make_shared<ScriptedFiles>();
  const auto store = load_preferences(std::nullopt, true, files);
  EXPECT_TRUE(store->update(set_french).has_value());
  EXPECT_TRUE(store->save().has_value());
  EXPECT_EQ(store->snapshot().language, Language::French);
  EXPECT_EQ(files->touched(), 0);
}

// After two scripted read failures the third read succeeds. Each retry waits 100 ms first, and
// nothing is logged.
TEST(PrefsStore, RetriesAFailedReadTwiceBeforeGivingUp) {
  TempFolder folder;
  write_bytes(folder / "preferences.json", R"({"Theme": "graphite"})");
  auto files = std::make_shared<ScriptedFiles>();
  files->read_failures = 2;
  RecordingLogger::instance().clear();
  const auto store = load_preferences(folder.path(), true, files);
  EXPECT_EQ(store->snapshot().theme, Theme::Graphite);
  EXPECT_EQ(files->sleeps, (std::vector<std::chrono::nanoseconds>{100ms, 100ms}));
  EXPECT_TRUE(RecordingLogger::instance().lines().empty());
}

// Loading keeps the damaged file and adds a backup. The first update then overwrites
// preferences.json, while the backup (names[1] after sorting) keeps the old bytes.
TEST(PrefsStore, ReplacesADamagedFileOnlyAfterKeepingACopy) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, R"({"IsActive": fals)");
  const auto store = load_preferences(folder.path(), true);
  ASSERT_TRUE(store->writable());
  const auto before = names_in(folder.path());
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(read_bytes(file), R"({"IsActive": fals)");

  ASSERT_TRUE(store->update(set_french).has_value());
  Preferences expected;
  expected.language = Language::French;
  EXPECT_EQ(read_bytes(file), text_of(expected));
  EXPECT_EQ(read_bytes(folder / before[1]), R"({"IsActive": fals)");
}

// When every read fails and the copy fails too, the file is never written. Updates still change
// the snapshot and revision but return an error, and save reports success without touching the
// disk.
TEST(PrefsStore, NeverWritesAnUnreadableFileThatCouldNotBeCopied) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, "precious");
  auto files = std::make_shared<ScriptedFiles>();
  files->read_failures = ScriptedFiles::kAlways;
  files->copy_fails = true;
  RecordingLogger::instance().clear();

  const auto store = load_preferences(folder.path(), true, files);

  EXPECT_FALSE(store->writable());
  // Three reads: the first one plus the two retries.
  EXPECT_EQ(files->reads, 3);
  const auto warnings = RecordingLogger::instance().lines();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], fmt::format("WARN [Lullwick::prefs] preferences {} not readable (scripted failure), defaults used",
                                     path_text(file)));
  EXPECT_EQ(warnings[1],
            "WARN [Lullwick::prefs] unusable preferences could not be backed up (scripted failure), never written over");

  for (int i = 0; i < 2; ++i) {
    const auto changed = store->update([i](Preferences& p) { p.each_minutes_moving = static_cast<uint8_t>(1 + i); });
    ASSERT_FALSE(changed.has_value());
    EXPECT_EQ(changed.error().text, "the preferences file is unreadable and was not backed up: left untouched");
  }
  EXPECT_EQ(store->snapshot().each_minutes_moving, 2);
  // Both refused updates still count as changes, giving revision 2 and the last value 2.
  EXPECT_EQ(store->revision(), 2u);
  EXPECT_TRUE(store->save().has_value());
  EXPECT_EQ(files->writes + files->replaces + files->removes, 0);
  EXPECT_EQ(read_bytes(file), "precious");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"preferences.json"});
}

// backup_unusable_prefs tries the plain dated name first, then the suffixes -1 to -99, and takes
// the first free one. With all hundred names taken it returns false and logs one warning.
TEST(PrefsStore, BacksUpUnderTheFirstFreeOfOneHundredDatedNames) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, "junk");
  const LocalDateTime when{std::chrono::year{2026} / 3 / 4, 5 * 3600 + 6 * 60 + 7, 0};
  const std::string stamp = "preferences.json.bak-20260304-050607";
  write_bytes(folder / stamp, "older");
  for (int n = 1; n <= 99; ++n) write_bytes(folder / fmt::format("{}-{}", stamp, n), "older");
  SystemFileSystem files;
  RecordingLogger::instance().clear();

  EXPECT_FALSE(backup_unusable_prefs(file, files, when));
  const auto warnings = RecordingLogger::instance().lines();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "WARN [Lullwick::prefs] unusable preferences could not be backed up (no free backup name), never written over");

  // Freeing -57 shows that the search takes the first gap. The original file stays where it was,
  // because it is copied and not moved.
  std::filesystem::remove(folder / (stamp + "-57"));
  EXPECT_TRUE(backup_unusable_prefs(file, files, when));
  EXPECT_EQ(read_bytes(folder / (stamp + "-57")), "junk");
  EXPECT_EQ(read_bytes(folder / stamp), "older");
  EXPECT_EQ(read_bytes(file), "junk");
}

// One rename failure of kind Other: the temporary file is written once, the rename fails, and no
// temporary file is left. The old text remains and the store stays dirty.
TEST(PrefsStore, AnInterruptedSaveLeavesTheOldFileAndStaysDirtyUntilTheNextSave) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, text_of(Preferences{}));
  auto files = std::make_shared<ScriptedFiles>();
  files->replace_failures = 1;
  files->replace_kind = IoKind::Other;
  PrefsStore store(file, Preferences{}, true, files);

  const auto failed = store.update(set_french);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().text, "scripted failure");
  EXPECT_EQ(files->writes, 1);
  EXPECT_EQ(read_bytes(file), text_of(Preferences{}));
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"preferences.json"});
  EXPECT_TRUE(store.dirty());

  // An update that changes nothing still writes the earlier change.
  ASSERT_TRUE(store.update(set_french).has_value());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(read_bytes(file), text_of(store.snapshot()));
}

// Sharing violations, lock violations and access denied are retried, up to four attempts with 100
// ms between them. Any other error stops after a single attempt. Every row must leave no temporary
// file behind.
TEST(PrefsStore, RetriesTheRenameOnlyWhileAnotherProgramMayHoldTheFile) {
  struct Case {
    const char* name;
    int failures;
    IoKind kind;
    bool saved;
    int attempts;
  };
  const Case cases[] = {
      {"sharing violation twice", 2, IoKind::SharingViolation, true, 3},
      {"lock violation three times", 3, IoKind::LockViolation, true, 4},
      {"sharing violation always", ScriptedFiles::kAlways, IoKind::SharingViolation, false, 4},
      {"access denied always", ScriptedFiles::kAlways, IoKind::PermissionDenied, false, 4},
      {"other error", ScriptedFiles::kAlways, IoKind::Other, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "preferences.json";
    write_bytes(file, "old");
    auto files = std::make_shared<ScriptedFiles>();
    files->replace_failures = c.failures;
    files->replace_kind = c.kind;
    PrefsStore store(file, Preferences{}, true, files);

    EXPECT_EQ(store.update(set_french).has_value(), c.saved);
    EXPECT_EQ(files->replaces, c.attempts);
    // One sleep fewer than attempts, since the first attempt does not wait.
    EXPECT_EQ(files->sleeps, std::vector<std::chrono::nanoseconds>(static_cast<size_t>(c.attempts - 1), 100ms));
    EXPECT_EQ(read_bytes(file), c.saved ? text_of(store.snapshot()) : "old");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"preferences.json"});
  }
}

// The interval is normalised before the comparison. 0 becomes the default 3, so nothing changes
// and revision stays 0. 9 becomes 4 and is written. 200 also becomes 4, so there is no second
// write.
TEST(PrefsStore, WritesOnlyWhenAValueChangedAfterNormalisingTheInterval) {
  TempFolder folder;
  auto files = std::make_shared<ScriptedFiles>();
  PrefsStore store(folder / "sub" / "preferences.json", Preferences{}, true, files);

  ASSERT_TRUE(store.update([](Preferences& p) { p.each_minutes_moving = 0; }).has_value());
  EXPECT_EQ(store.revision(), 0u);
  ASSERT_TRUE(store.update([](Preferences& p) { p.each_minutes_moving = 9; }).has_value());
  EXPECT_EQ(store.snapshot().each_minutes_moving, 4);
  ASSERT_TRUE(store.save().has_value());
  ASSERT_TRUE(store.update([](Preferences& p) { p.each_minutes_moving = 200; }).has_value());
  EXPECT_EQ(files->writes, 1);
  EXPECT_EQ(store.revision(), 1u);
  EXPECT_EQ(store.saved_revision(), 1u);
}

// Two threads each update a different field 40 times. Both final values must survive, and revision
// must count all 80 changes.
TEST(PrefsStore, ConcurrentChangesAreNeverLost) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  PrefsStore store(file, Preferences{}, true);
  constexpr int kChanges = 40;

  std::thread engine([&] {
    for (int i = 1; i <= kChanges; ++i) {
      (void)store.update([i](Preferences& p) { p.schedule = Schedule{true, {}, static_cast<uint16_t>(i), 0}; });
    }
  });
  std::thread app([&] {
    for (int i = 1; i <= kChanges; ++i) {
      (void)store.update([i](Preferences& p) { p.last_notified_update_version = std::to_string(i); });
      (void)store.snapshot();
    }
  });
  engine.join();
  app.join();

  const Preferences now = store.snapshot();
  EXPECT_EQ(now.schedule->start, kChanges);
  EXPECT_EQ(now.last_notified_update_version, std::to_string(kChanges));
  EXPECT_EQ(store.revision(), 2u * kChanges);
  // The file is compared only when nothing is pending; the explicit save below covers the other
  // case.
  if (!store.dirty()) {
    EXPECT_EQ(read_bytes(file), text_of(now));
  }
  ASSERT_TRUE(store.save().has_value());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(read_bytes(file), text_of(now));
}

}  // namespace
}  // namespace lwk
