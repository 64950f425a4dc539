/*
 * Runs PrefsStore's save against the real Windows file system. The new text replaces the existing
 * file by a rename. A handle opened elsewhere without delete sharing blocks that rename until the
 * handle closes, or until the store gives up after four attempts.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "prefs/preferences_json.h"
#include "prefs/prefs_store.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;
using testing::names_in;
using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

// Another program's handle on the file that does not share deletion, as an editor or
// a virus scanner may hold it.
HANDLE hold_without_delete_sharing(const std::filesystem::path& path) {
  // Sharing read and write but not delete blocks a rename over the file while the handle is open;
  // the caller must close the returned handle.
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

const auto set_graphite = [](Preferences& p) { p.theme = Theme::Graphite; };

TEST(PrefsStoreOnWindows, RenamesOverTheExistingFile) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  // The old text is longer than any new text, so a leftover tail would show if the file were
  // written in place instead of replaced.
  write_bytes(file, "old text that is longer than the new one would ever be, to show truncation");
  PrefsStore store(file, Preferences{}, true);
  ASSERT_TRUE(store.update(set_graphite).has_value());
  EXPECT_EQ(read_bytes(file), render_preferences(store.snapshot()).value());
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"preferences.json"});
}

// The handle closes after 150 ms, within the retries' three 100 ms sleeps. A later attempt
// therefore succeeds, and the save takes at least 100 ms.
TEST(PrefsStoreOnWindows, WaitsForAProgramThatHoldsTheFileBriefly) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, "old");
  const HANDLE held = hold_without_delete_sharing(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    std::this_thread::sleep_for(150ms);
    CloseHandle(held);
  });
  PrefsStore store(file, Preferences{}, true);

  const auto start = std::chrono::steady_clock::now();
  const auto saved = store.update(set_graphite);
  const auto waited = std::chrono::steady_clock::now() - start;
  release.join();

  ASSERT_TRUE(saved.has_value()) << saved.error().text;
  EXPECT_GE(waited, 100ms);
  EXPECT_EQ(read_bytes(file), render_preferences(store.snapshot()).value());
}

// The handle stays open the whole time. Four attempts with three 100 ms sleeps take at least 300
// ms, and the temporary file is removed on failure.
TEST(PrefsStoreOnWindows, GivesUpAfterTheFourthAttemptAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, "old");
  const HANDLE held = hold_without_delete_sharing(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  PrefsStore store(file, Preferences{}, true);

  const auto start = std::chrono::steady_clock::now();
  const auto saved = store.update(set_graphite);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Closed only after the timing, so every attempt met the open handle.
  CloseHandle(held);

  ASSERT_FALSE(saved.has_value());
  // Wine answers access denied here where Windows may answer a sharing violation;
  // both are retried.
  EXPECT_TRUE(saved.error().text.ends_with("(os error 32)") || saved.error().text.ends_with("(os error 5)"))
      << saved.error().text;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(read_bytes(file), "old");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"preferences.json"});
}

}  // namespace
}  // namespace lwk
