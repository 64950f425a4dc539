/*
 * Tests that AppShared::shutdown winds down the shared pieces of the app. It sets its own stopping
 * flag and the outside atomic, closes the update channel, sends the engine one Shutdown command
 * and drops its handle, and frees the instance lock. Preferences are written at that point only if
 * a change is still unsaved. A later shutdown sends the engine nothing but still writes a change
 * whose save failed in between. A failed save at exit gives one warning line, and the engine is
 * still told to stop.
 */
#include "app/app_shared.h"

#include <gtest/gtest.h>

#include <variant>

#include "app_fixture.h"
#include "support/temp_folder.h"

namespace lwk::test {
namespace {

// A fresh take succeeds only while nobody holds the folder's lock, so this shows whether AppShared
// has let its lock go.
bool lock_is_free(const std::filesystem::path& folder) {
  return std::holds_alternative<InstanceLock>(take_instance_lock(folder));
}

TEST(AppSharedShutdown, StopsEverythingOnceAndLaterSavesOnlyWhatChangedInBetween) {
  testing::TempFolder folder;
  const auto prefs_folder = folder / "prefs";
  const auto prefs_file = prefs_folder / "preferences.json";
  std::filesystem::create_directories(prefs_folder);
  auto store = std::make_shared<PrefsStore>(prefs_file, Preferences{}, true);
  auto lock = take_instance_lock(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceLock>(lock));
  auto [update_sender, update_receiver] = Channel<CheckNow>::create();
  auto [handle, engine] = fake_engine();
  engine->done.reset();  // the engine thread has ended

  std::atomic<bool> shutting_down{false};
  AppShared shared(InstanceLockRecord{folder.path(), std::move(std::get<InstanceLock>(lock))}, &shutting_down);
  shared.prefs.replace(store);
  shared.update_sender.replace(std::move(update_sender));
  shared.engine_handle.replace(std::move(handle));
  // The update saves the file at once, and the file is then removed, so if it reappears after
  // shutdown, shutdown saved again with no change to save.
  ASSERT_TRUE(store->update([](Preferences& p) { p.each_minutes_moving = 2; }));
  std::filesystem::remove(prefs_file);
  EXPECT_FALSE(lock_is_free(folder.path()));

  shared.shutdown();
  EXPECT_TRUE(shared.stopping());
  EXPECT_TRUE(shutting_down.load());
  // Shutdown drops the sender, so the receiver reports Disconnected rather than merely empty.
  EXPECT_EQ(update_receiver.try_recv(), std::unexpected(RecvError::Disconnected));
  EXPECT_EQ(engine->received(), std::vector<EngineCommand>{EngineCommand::Shutdown{}});
  // The first shutdown has already taken the handle out, so nothing is left to take.
  EXPECT_FALSE(shared.engine_handle.take().has_value());
  EXPECT_FALSE(std::filesystem::exists(prefs_file));  // nothing changed since the last save
  EXPECT_TRUE(lock_is_free(folder.path()));

  // A change whose save failed is written by the next shutdown.
  std::filesystem::remove_all(prefs_folder);
  // A plain file where the folder belongs makes the save fail, so update returns false and the
  // change stays pending.
  testing::write_bytes(prefs_folder, "a file where the folder was");
  EXPECT_FALSE(store->update([](Preferences& p) { p.each_minutes_moving = 1; }));
  // The folder is restored so that the second shutdown's save can succeed.
  std::filesystem::remove(prefs_folder);
  std::filesystem::create_directories(prefs_folder);
  shared.shutdown();
  EXPECT_NE(testing::read_bytes(prefs_file).find("\"EachMinutesMoving\": 1"), std::string::npos)
      << testing::read_bytes(prefs_file);
  // The second shutdown sends the engine no further command.
  EXPECT_TRUE(engine->received().empty());
}

TEST(AppSharedShutdown, AFailedSaveAtExitIsLoggedAndTheRestStillStops) {
  testing::TempFolder folder;
  // With a file in place of the parent folder, saving to the path inside it cannot succeed.
  testing::write_bytes(folder / "blocked", "a file where the folder should be");
  auto store = std::make_shared<PrefsStore>(folder / "blocked" / "preferences.json", Preferences{}, true);
  // The failed save leaves is_active = false pending, so shutdown must try again and fail.
  ASSERT_FALSE(store->update([](Preferences& p) { p.is_active = false; }));
  // Clearing the logger here means only the lines logged by shutdown are counted.
  RecordingLogger::instance().clear();
  std::atomic<bool> shutting_down{false};
  // No lock record is given, so shutdown has no instance lock to release.
  AppShared shared(std::nullopt, &shutting_down);
  shared.prefs.replace(store);
  auto [handle, engine] = fake_engine();
  engine->done.reset();
  shared.engine_handle.replace(std::move(handle));
  shared.shutdown();
  const auto lines = RecordingLogger::instance().lines();
  // The warning is the only line, so nothing else in shutdown logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("WARN [Lullwick::app] the preferences were not saved at exit (")) << lines[0];
  EXPECT_EQ(engine->received(), std::vector<EngineCommand>{EngineCommand::Shutdown{}});
}

}  // namespace
}  // namespace lwk::test
