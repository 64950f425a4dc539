/*
 * Checks is_volatile_place, which decides from the program's path, the temporary folder and an
 * optional profile folder whether the program runs from a place that does not last. Paths are
 * compared by lowercased whole components, in either slash style and with or without a verbatim
 * prefix. Volatile places are: inside the temporary folder, unless that folder is a bare drive or
 * is the profile or above it; release or debug directly under target, or under one triple below
 * it; a private\var\AppTranslocation folder; and an .app bundle under a root-level Volumes folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/volatile_place.h"

namespace lwk {
namespace {

// Ends in a separator, as the system reports it, which the comparison must ignore.
constexpr std::string_view kTemp = R"(C:\Users\Ann\AppData\Local\Temp\)";
constexpr std::string_view kProfile = R"(C:\Users\Ann)";

TEST(VolatilePlace, TellsLastingPlacesFromPassingOnes) {
  struct Case {
    std::string_view exe;
    std::string_view temp;
    std::optional<std::string_view> profile;
    bool volatile_place;
  };
  // The profile exception needs a profile: without one, a temporary folder equal to the profile
  // still makes its programs volatile.
  const Case cases[] = {
      {R"(C:\Program Files\Lullwick\lullwick.exe)", kTemp, kProfile, false},
      {R"(C:\Users\Ann\AppData\Local\Temp\unzip\lullwick.exe)", kTemp, kProfile, true},
      {R"(c:\users\ann\appdata\local\TEMP\x.exe)", R"(C:\USERS\ANN\APPDATA\LOCAL\temp)", kProfile, true},
      {"C:/Users/Ann/AppData/Local/Temp/x.exe", kTemp, std::nullopt, true},
      // A bare drive root as the temporary folder does not cover the whole drive.
      {R"(C:\Tools\x.exe)", R"(C:\)", kProfile, false},
      {R"(C:\Tools\x.exe)", "C:", std::nullopt, false},
      // A temporary folder that is the profile, or above it, is no evidence.
      {R"(C:\Users\Ann\Apps\x.exe)", kProfile, kProfile, false},
      {R"(C:\Users\Ann\Apps\x.exe)", R"(C:\Users)", kProfile, false},
      {R"(C:\Users\Ann\Apps\x.exe)", kProfile, std::nullopt, true},
      {R"(C:\src\lwk\Target\Release\x.exe)", kTemp, kProfile, true},
      {R"(C:\src\lwk\target\x86_64-pc-windows-msvc\debug\x.exe)", kTemp, kProfile, true},
      {R"(C:\src\lwk\targets\release\x.exe)", kTemp, kProfile, false},
      {R"(C:\src\target\a\b\release\x.exe)", kTemp, kProfile, false},
      {R"(C:\release\target\x.exe)", kTemp, kProfile, false},
      {R"(D:\private\var\AppTranslocation\ABC\d\x.exe)", kTemp, kProfile, true},
      {R"(\Volumes\Disk\App.app\Contents\x.exe)", kTemp, kProfile, true},
      {R"(C:\Volumes\Disk\App.app\Contents\x.exe)", kTemp, kProfile, false},
      {R"(\Volumes\Disk\App\Contents\x.exe)", kTemp, kProfile, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_volatile_place(c.exe, c.temp, c.profile), c.volatile_place)
        << c.exe << " with temp " << c.temp << " and profile " << c.profile.value_or("(none)");
  }
}

TEST(VolatilePlace, CanonicalFormsWithVerbatimPrefixKeepTheProfileException) {
  // With the verbatim prefix on all three paths, a program under the profile, which is also the
  // temporary folder, still counts as lasting.
  EXPECT_FALSE(is_volatile_place(R"(\\?\C:\Users\Ann\Apps\x.exe)", R"(\\?\C:\Users\Ann)", R"(\\?\C:\Users\Ann)"));
  EXPECT_TRUE(is_volatile_place(R"(\\?\C:\Users\Ann\AppData\Local\Temp\x.exe)",
                                R"(\\?\C:\Users\Ann\AppData\Local\Temp)", R"(\\?\C:\Users\Ann)"));
}

}  // namespace
}  // namespace lwk
