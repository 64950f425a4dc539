/*
 * Cross-process checks that start a helper executable as a second copy or as a lock holder. A
 * second copy finds the lock busy, wakes the first through its listener and exits with 0. Killing
 * a holder frees its lock. The event name is hashed from the folder path's bytes even when the
 * path holds an unpaired surrogate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <variant>

#include <fmt/format.h>

#include "instance/instance_listener.h"
#include "instance/instance_lock.h"
#include "instance/wake_event_name.h"
#include "support/helper_process_win32.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A data folder of its own below the temporary folder, removed afterwards.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep folders apart between tests and between runs side by side.
    folder_ = fs::temp_directory_path() / L"lwk-instance-test" /
              (std::to_wstring(GetCurrentProcessId()) + L"-" + fs::path(info->name()).native());
    // Removes anything left by an earlier run before the test starts.
    fs::remove_all(folder_);
    // The helper's output file lies beside the folder, not inside it, and is shown when the exit
    // code is wrong.
    out_ = folder_.parent_path() / (folder_.filename().native() + L".out");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::remove(out_, ec);
  }

  fs::path folder_;
  fs::path out_;
};

TEST_F(SingleInstanceTest, ASecondCopyFindsTheLockBusyWakesTheFirstAndEnds) {
  InstanceLockResult lock = take_instance_lock(folder_);
  ASSERT_TRUE(std::holds_alternative<InstanceLock>(lock));
  std::atomic<int> shows{0};
  std::optional<InstanceListener> listener = start_instance_listener(folder_, [&] { ++shows; });
  ASSERT_TRUE(listener.has_value());

  test::HelperProcess second(test::helper_exe(), {L"second", folder_.native(), out_.native()});
  ASSERT_TRUE(second.started());
  // Waits up to 10 s for the second copy to exit.
  const std::optional<DWORD> code = second.exit_code(10s);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u) << test::read_file(out_);
  // Polls up to 5 s for the wake to reach the listener.
  for (int i = 0; i < 250 && shows.load() == 0; ++i) Sleep(20);
  EXPECT_EQ(shows.load(), 1);
  listener->stop();
}

TEST_F(SingleInstanceTest, ACopyKilledWhileHoldingTheLockLeavesNoLockBehind) {
  test::HelperProcess holder(test::helper_exe(), {L"hold", folder_.native(), out_.native()});
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(test::wait_for_text(out_, "held", 10s)) << "exit " << holder.exit_code(0ms).value_or(0);
  EXPECT_TRUE(std::holds_alternative<InstanceLockBusy>(take_instance_lock(folder_)));

  // The lock belongs to the holder's open file, so ending the process frees it without a release.
  holder.kill();
  EXPECT_TRUE(std::holds_alternative<InstanceLock>(take_instance_lock(folder_)));
}

TEST_F(SingleInstanceTest, TheEventNameHashesUnpairedSurrogatesInTheirOwnBytes) {
  const wchar_t path[] = {L'C', L':', L'\\', L'x', 0xD800, L'\\', L'y', 0};
  const std::string name = wake_event_name(fs::path(path));
  // "C:\x" ED A0 80 "\y" hashed as bytes.
  EXPECT_EQ(name, "Local\\Quorvane.Lullwick.Show." + fmt::format("{:016x}", fnv1a_64("C:\\x\xED\xA0\x80\\y")));
}

}  // namespace
}  // namespace lwk
