/*
 * Checks is_volatile_place against real folders. Given a short 8.3 spelling of a program path, the
 * plain check compares the text and misses the temporary folder, while is_volatile_place_any,
 * which also compares canonical paths, finds it. The system's own temporary and profile folders
 * are checked as well.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system_paths.h"
#include "platform/volatile_place.h"

namespace lwk {
namespace {

namespace fs = std::filesystem;

std::wstring short_form(const fs::path& path) {
  std::wstring buffer(MAX_PATH, L'\0');
  // On success the call returns the length without the terminating null, so the resize cuts the
  // buffer down to the short name.
  buffer.resize(GetShortPathNameW(path.c_str(), buffer.data(), MAX_PATH));
  return buffer;
}

TEST(VolatilePlaceOnDisk, AnotherSpellingOfTheSameFolderIsFoundThroughCanonicalPaths) {
  // A folder name longer than eight characters is given a different short name where the volume
  // makes them; the process id keeps parallel runs apart.
  const fs::path temp = fs::temp_directory_path() / (L"lwk-volatile-long-name-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(temp);
  const fs::path exe = temp / L"lullwick.exe";
  { std::ofstream(exe) << "x"; }
  const fs::path exe_short = short_form(exe);
  const bool short_differs = exe_short.parent_path() != temp;

  const bool as_given = is_volatile_place(exe_short, temp);
  const bool any = is_volatile_place_any(exe_short, temp);
  // The test program itself does not lie under the new folder.
  const bool elsewhere = is_volatile_place_any(*current_exe_path(), temp);
  std::error_code ec;
  // Removed before any assertion, so a failed check leaves no folder behind.
  fs::remove_all(temp, ec);

  ASSERT_TRUE(short_differs) << "no short name for " << exe_short.string();
  EXPECT_FALSE(as_given);
  EXPECT_TRUE(any);
  EXPECT_FALSE(elsewhere);
}

TEST(VolatilePlaceOnDisk, AProgramInTheProfileIsLastingAndOneInTheTemporaryFolderIsNot) {
  // The folders as this system reports them, trailing separator and all.
  const auto temp = temp_folder();
  const auto profile = profile_folder();
  ASSERT_TRUE(temp.has_value());
  ASSERT_TRUE(profile.has_value());
  EXPECT_FALSE(is_volatile_place_any(*profile / L"Apps" / L"lullwick.exe", *temp));
  EXPECT_TRUE(is_volatile_place_any(*temp / L"x" / L"lullwick.exe", *temp));
}

}  // namespace
}  // namespace lwk
