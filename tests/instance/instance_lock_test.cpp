/*
 * Tests take_instance_lock, which returns a held lock, busy or unavailable. The first take creates
 * the folder and instance.lock. A second take is busy even from the same process. Moving a lock
 * moves ownership, and release may be called twice. A folder that cannot be created makes the lock
 * unavailable, with the OS error in its text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <variant>

#include "instance/instance_lock.h"

namespace lwk {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A clock-based subfolder keeps each test's lock apart from the others.
    folder_ = fs::temp_directory_path() / "lwk-lock-test" /
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps teardown from throwing when removal fails.
    fs::remove_all(folder_, ec);
  }

  fs::path folder_;
};

TEST_F(InstanceLockTest, TheFirstTakeCreatesTheFolderAndHoldsTheLockUntilReleased) {
  InstanceLockResult first = take_instance_lock(folder_ / "nested");
  ASSERT_TRUE(std::holds_alternative<InstanceLock>(first));
  EXPECT_TRUE(fs::exists(folder_ / "nested" / "instance.lock"));
  // The lock belongs to the open file: even this process cannot take it twice.
  EXPECT_TRUE(std::holds_alternative<InstanceLockBusy>(take_instance_lock(folder_ / "nested")));

  InstanceLock moved = std::move(std::get<InstanceLock>(first));
  // The moved-from lock no longer holds anything, so only moved can release it.
  EXPECT_FALSE(std::get<InstanceLock>(first).held());
  EXPECT_TRUE(moved.held());
  moved.release();
  // The second release changes nothing, and the lock can then be taken again.
  moved.release();
  EXPECT_TRUE(std::holds_alternative<InstanceLock>(take_instance_lock(folder_ / "nested")));
}

TEST_F(InstanceLockTest, AFolderThatCannotBeCreatedMakesTheLockUnavailable) {
  fs::create_directories(folder_);
  { std::ofstream(folder_ / "file") << "x"; }
  InstanceLockResult result = take_instance_lock(folder_ / "file" / "Lullwick");
  ASSERT_TRUE(std::holds_alternative<InstanceLockUnavailable>(result));
  EXPECT_NE(std::get<InstanceLockUnavailable>(result).error.text.find("(os error "), std::string::npos);
}

}  // namespace
}  // namespace lwk
