/*
 * Tests the text rules of the Run entry. run_value_data builds a quoted path followed by --hidden.
 * parse_run_value reads back the quoted path and whether --hidden follows as a word of its own.
 * run_entry_is_current accepts an entry only if it has --hidden and a path matching this
 * executable after separators are normalised. The same-file callback is asked only when that text
 * comparison fails. registry_error_text joins a function name with an OS error code.
 */
#include <gtest/gtest.h>

#include <string>

#include "autostart/run_entry.h"

namespace lwk {
namespace {

constexpr const char* kExe = R"(C:\Program Files\Lullwick\lullwick.exe)";

TEST(RunEntry, DataIsTheQuotedPathThenHidden) {
  EXPECT_EQ(run_value_data(kExe), R"("C:\Program Files\Lullwick\lullwick.exe" --hidden)");
}

TEST(RunEntry, ParsesTheStoredPathAndTheHiddenFlag) {
  struct Case {
    const char* text;
    StoredRunEntry expected;
  };
  // An unquoted path yields no path, though --hidden may still be found. An unclosed quote yields
  // neither. --hidden joined straight to the closing quote counts. --hidden-not and "-- hidden" do
  // not, and empty quotes give no path.
  const Case cases[] = {
      {R"("C:\a b\x.exe" --hidden)", {R"(C:\a b\x.exe)", true}},
      {"  \t\"C:\\x.exe\"  --minimised  --hidden extra", {R"(C:\x.exe)", true}},
      // Ideographic space and no-break space are white space too.
      {"\xE3\x80\x80\"C:\\x.exe\"\xC2\xA0--hidden", {R"(C:\x.exe)", true}},
      {R"("C:\x.exe"--hidden)", {R"(C:\x.exe)", true}},
      {R"("C:\x.exe")", {R"(C:\x.exe)", false}},
      {R"("C:\x.exe" --hidden-not)", {R"(C:\x.exe)", false}},
      {R"("C:\x.exe" -- hidden)", {R"(C:\x.exe)", false}},
      {R"("" --hidden)", {std::nullopt, true}},
      {R"("C:\x.exe --hidden)", {std::nullopt, false}},
      {R"(C:\x.exe --hidden)", {std::nullopt, true}},
      {R"(C:\x.exe)", {std::nullopt, false}},
      {"", {std::nullopt, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_run_value(c.text), c.expected) << c.text;
}

TEST(RunEntry, KeepsOnlyAnEntryThatNamesThisExecutableWithHidden) {
  int same_file_asked = 0;
  // It counts its calls and always answers "not the same file", so only entries matching as text
  // are accepted.
  const auto not_same = [&](std::string_view) {
    ++same_file_asked;
    return false;
  };
  struct Case {
    const char* text;
    bool current;
  };
  const Case cases[] = {
      {R"("C:\Program Files\Lullwick\lullwick.exe" --hidden)", true},
      {R"("C:\Program Files\Lullwick\lullwick.exe" --hidden --extra words)", true},
      // Same path written with other separators is the same path.
      {R"("C:/Program Files//Lullwick/lullwick.exe" --hidden)", true},
      {R"("C:\Program Files\Lullwick\lullwick.exe")", false},
      {R"(C:\Program Files\Lullwick\lullwick.exe --hidden)", false},
      // Letter case counts unless the canonical forms agree.
      {R"("C:\PROGRAM FILES\Lullwick\lullwick.exe" --hidden)", false},
      {R"("D:\old\lullwick.exe" --hidden)", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_entry_is_current(parse_run_value(c.text), kExe, not_same), c.current) << c.text;
  }
  // The callback is asked twice, for the upper-case path and the D: path. Entries without --hidden
  // or without a parsed path are rejected before any call.
  EXPECT_EQ(same_file_asked, 2);
}

TEST(RunEntry, AnEquivalentPathIsKeptWhenBothCanonicalFormsAgree) {
  const StoredRunEntry short_name = parse_run_value(R"("C:\PROGRA~1\Lullwick\lullwick.exe" --hidden)");
  std::string asked;
  // The callback gets the stored path as parsed, without its quotes.
  EXPECT_TRUE(run_entry_is_current(short_name, kExe, [&](std::string_view stored) {
    asked = stored;
    return true;
  }));
  EXPECT_EQ(asked, R"(C:\PROGRA~1\Lullwick\lullwick.exe)");
  // Without --hidden the entry is rewritten whatever the paths.
  EXPECT_FALSE(run_entry_is_current(parse_run_value(R"("C:\PROGRA~1\Lullwick\lullwick.exe")"), kExe,
                                    [](std::string_view) { return true; }));
}

TEST(RunEntry, RegistryErrorsNameTheFunctionAndTheOsError) {
  // Only the prefix and suffix are checked, since the middle is the system's message text.
  const std::string text = registry_error_text("RegSetKeyValueW", 5);
  EXPECT_TRUE(text.starts_with("RegSetKeyValueW: ")) << text;
  EXPECT_TRUE(text.ends_with(" (os error 5)")) << text;
}

}  // namespace
}  // namespace lwk
