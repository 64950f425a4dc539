/*
 * Checks the splitting of Windows paths into a prefix, a root written as a backslash, and names.
 * Either slash separates, repeated separators collapse, . is dropped except at the start, and ..
 * is kept. Also checks that every component is lowercased and that a prefix test matches whole
 * components only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_components.h"

namespace lwk {
namespace {

using Components = std::vector<std::string>;

TEST(PathComponents, SplitWindowsPathsIntoPrefixRootAndNames) {
  struct Case {
    const char* path;
    Components expected;
  };
  const Case cases[] = {
      {R"(C:\Users\Ann\x.exe)", {"C:", "\\", "Users", "Ann", "x.exe"}},
      {"C:/Users//Ann/", {"C:", "\\", "Users", "Ann"}},
      {"C:relative\\x", {"C:", "relative", "x"}},
      {R"(\Volumes\Disk\App.app)", {"\\", "Volumes", "Disk", "App.app"}},
      {R"(\\server\share\dir\x.exe)", {R"(\\server\share)", "\\", "dir", "x.exe"}},
      {"//server/share/dir", {"//server/share", "\\", "dir"}},
      {R"(\\?\C:\Program Files\x.exe)", {R"(\\?\C:)", "\\", "Program Files", "x.exe"}},
      {R"(\\?\UNC\server\share\x)", {R"(\\?\UNC\server\share)", "\\", "x"}},
      // After the verbatim prefix a slash is part of the name.
      {R"(\\?\C:\a/b)", {R"(\\?\C:)", "\\", "a/b"}},
      {R"(\\.\pipe\name)", {R"(\\.\pipe)", "\\", "name"}},
      {R"(.\a\.\b\..\c)", {".", "a", "b", "..", "c"}},
      {R"(C:\.\a)", {"C:", "\\", "a"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(path_components(c.path), c.expected) << c.path;
}

TEST(PathComponents, LowerCaseEveryComponentIncludingThePrefixAndNonAsciiNames) {
  EXPECT_EQ(lowercase_components("C:\\Users\\\xC3\x89LODIE\\AppData"),
            (Components{"c:", "\\", "users", "\xC3\xA9lodie", "appdata"}));
  // Only the drive letter inside the verbatim prefix has a case to change.
  EXPECT_EQ(lowercase_components(R"(\\?\C:\TEMP)"), (Components{R"(\\?\c:)", "\\", "temp"}));
}

TEST(PathComponents, StartWithComparesWholeComponents) {
  const Components temp = lowercase_components(R"(C:\Temp)");
  EXPECT_TRUE(starts_with_components(lowercase_components(R"(c:\temp\x.exe)"), temp));
  // A trailing separator adds no empty component, so the path equals the prefix itself.
  EXPECT_TRUE(starts_with_components(lowercase_components(R"(C:\Temp\)"), temp));
  // Temporary begins with the same letters as Temp, but the component as a whole differs.
  EXPECT_FALSE(starts_with_components(lowercase_components(R"(C:\Temporary\x.exe)"), temp));
  EXPECT_FALSE(starts_with_components(lowercase_components(R"(C:\)"), temp));
}

}  // namespace
}  // namespace lwk
