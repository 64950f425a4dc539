/*
 * Checks load_preferences, which turns the folder's preferences.json into a PrefsStore. Each test
 * writes a file into a fresh TempFolder, clears the shared RecordingLogger, loads, then compares
 * the snapshot, the logged warnings and the sorted folder listing. A file the loader cannot use
 * gives the defaults, two warnings and a preferences.json.bak- copy holding the same bytes, and
 * loading itself leaves the original bytes untouched. A ScriptedFiles is passed in where a test
 * must count reads or make a read fail. The bool argument says whether the caller holds the
 * instance lock, which decides whether leftover temporary files of killed saves are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "prefs/prefs_store.h"
#include "prefs/scripted_files.h"
#include "support/recording_logger.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using testing::names_in;
using testing::read_bytes;
using test::RecordingLogger;
using testing::ScriptedFiles;
using testing::TempFolder;
using testing::write_bytes;

// Builds the expected Preferences from the defaults plus one change, so each case names only the
// fields that must differ.
Preferences with(const std::function<void(Preferences&)>& change) {
  Preferences p;
  change(p);
  return p;
}

// No-op change, so with(defaults) is just a default-constructed Preferences.
const auto defaults = [](Preferences&) {};

// One row of the table: the raw bytes on disk, what the snapshot must equal after loading, and
// whether the loader must reject the whole file (two warnings and a backup) rather than accept it
// silently.
struct ReaderCase {
  const char* name;
  std::string text;
  Preferences expected;
  bool unusable;  // a warning and a dated copy beside the file
};

TEST(LoadPreferences, TurnsWhateverIsOnDiskIntoUsableValues) {
  // Seven day flags; a schedule needs exactly seven, since a one-element Days makes the file
  // unusable.
  const std::string days7 = "[true,true,true,true,true,false,false]";
  // The rows show the reader's rules. A stray value in a known field is replaced quietly: 2.5
  // becomes 3, 0.5 becomes 1, while 0.4, negatives, tiny values, booleans and strings fall back to
  // 3, and anything above 4 (even 1e400 or 400 nines) becomes 4. A wrong Language or Theme falls
  // back to its default. The whole file is rejected for a wrong-typed IsActive or version, a
  // broken schedule, a repeated key, trailing text, or a huge number where an integer is needed.
  const std::vector<ReaderCase> cases = {
      {"empty object", "{}", with(defaults), false},
      {"empty array", "[]", with(defaults), false},
      {"null", "null", with(defaults), true},
      {"empty text", "", with(defaults), true},
      {"blanks", " \n\t ", with(defaults), true},
      {"a number", "5", with(defaults), true},
      {"byte-order mark", "\xEF\xBB\xBF{\"IsActive\": false}", with([](Preferences& p) { p.is_active = false; }), false},
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", with(defaults), true},
      {"language FR with blanks", R"({"Language": " FR "})", with([](Preferences& p) { p.language = Language::French; }), false},
      {"language with Unicode blanks", "{\"Language\": \"\u00a0fR\u3000\"}", with([](Preferences& p) { p.language = Language::French; }), false},
      {"language de", R"({"Language": "de"})", with(defaults), false},
      {"language as a number", R"({"Language": 1})", with(defaults), false},
      {"theme in capitals", R"({"Theme": "GRAPHITE"})", with([](Preferences& p) { p.theme = Theme::Graphite; }), false},
      {"interval 2.5", R"({"EachMinutesMoving": 2.5})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval 0.5", R"({"EachMinutesMoving": 0.5})", with([](Preferences& p) { p.each_minutes_moving = 1; }), false},
      {"interval 0.4", R"({"EachMinutesMoving": 0.4})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval -3", R"({"EachMinutesMoving": -3})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval 1e300", R"({"EachMinutesMoving": 1e300})", with([](Preferences& p) { p.each_minutes_moving = 4; }), false},
      {"interval past the double range", R"({"EachMinutesMoving": 1e400})", with([](Preferences& p) { p.each_minutes_moving = 4; }), false},
      {"interval just past the double range", R"({"EachMinutesMoving": 1e309})", with([](Preferences& p) { p.each_minutes_moving = 4; }), false},
      {"interval below the double range", R"({"EachMinutesMoving": -1e400})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval of 400 digits", R"({"EachMinutesMoving": )" + std::string(400, '9') + "}", with([](Preferences& p) { p.each_minutes_moving = 4; }), false},
      {"interval too small to tell from zero", R"({"EachMinutesMoving": 1e-400})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"huge numbers under unknown keys", R"({"Other": [1e400, -0.5E+99999, {"x": 12e309}], "Theme": "pearl", "N": "1e400"})",
       with([](Preferences& p) { p.theme = Theme::Pearl; }), false},
      {"huge number where an integer must be", R"({"Schedule": {"Enabled": true, "Days": )" + days7 + R"(, "Start": 1e400, "End": 2}})", with(defaults), true},
      {"malformed number", R"({"EachMinutesMoving": 1e})", with(defaults), true},
      {"interval past 64 bits", R"({"EachMinutesMoving": 18446744073709551615})", with([](Preferences& p) { p.each_minutes_moving = 4; }), false},
      {"interval true", R"({"EachMinutesMoving": true})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval as a string", R"({"EachMinutesMoving": "2"})", with([](Preferences& p) { p.each_minutes_moving = 3; }), false},
      {"interval 2", R"({"EachMinutesMoving": 2})", with([](Preferences& p) { p.each_minutes_moving = 2; }), false},
      {"IsActive as a number", R"({"IsActive": 1})", with(defaults), true},
      {"version as a number", R"({"LastNotifiedUpdateVersion": 2})", with(defaults), true},
      {"unknown keys skipped", R"({"Other": [1, {"x": null}], "LastNotifiedUpdateVersion": "2.1"})",
       with([](Preferences& p) { p.last_notified_update_version = "2.1"; }), false},
      {"schedule", R"({"Schedule": {"Enabled": true, "Days": )" + days7 + R"(, "Start": 1500, "End": 60}})",
       with([](Preferences& p) { p.schedule = Schedule{true, {true, true, true, true, true, false, false}, 1500, 60}; }), false},
      {"schedule missing a key", R"({"Schedule": {"Enabled": true, "Days": )" + days7 + R"(, "Start": 60}})", with(defaults), true},
      {"schedule with six days", R"({"Schedule": {"Enabled": true, "Days": [true], "Start": 60, "End": 90}})", with(defaults), true},
      {"repeated key", R"({"IsActive": true, "IsActive": false})", with(defaults), true},
      {"repeated schedule key", R"({"Schedule": {"Enabled": true, "Enabled": true, "Days": )" + days7 + R"(, "Start": 1, "End": 2}})", with(defaults), true},
      {"trailing garbage", R"({"IsActive": false} x)", with(defaults), true},
      {"second value after the first", "{} {}", with(defaults), true},
      {"trailing blanks", "{\"IsActive\": false}\r\n\t ", with([](Preferences& p) { p.is_active = false; }), false},
      {"array form, short", "[false, 1]", with([](Preferences& p) { p.is_active = false; p.each_minutes_moving = 1; }), false},
      {"array form, full", "[true, 4, \"2.0\", [false, " + days7 + ", 5, 6], \"en\", \"pearl\"]",
       with([](Preferences& p) {
         // The array form is positional in field order: IsActive, interval, version, schedule as
         // its own four-element array, language, theme; a seventh value makes the file unusable.
         p.each_minutes_moving = 4;
         p.last_notified_update_version = "2.0";
         p.schedule = Schedule{false, {true, true, true, true, true, false, false}, 5, 6};
         p.language = Language::English;
         p.theme = Theme::Pearl;
       }), false},
      {"array form, seven values", "[true, 3, null, null, null, null, null]", with(defaults), true},
      // The root object is the first of the 128 levels the reader follows.
      {"nesting at the limit", R"({"Other": )" + std::string(127, '[') + std::string(127, ']') + R"(, "IsActive": false})",
       with([](Preferences& p) { p.is_active = false; }), false},
      {"nesting past the limit", R"({"Other": )" + std::string(128, '[') + std::string(128, ']') + "}", with(defaults), true},
  };

  // Each case gets its own folder, so a backup left by one case cannot satisfy the next case's
  // listing checks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "preferences.json";
    write_bytes(file, c.text);
    // The logger is a process-wide singleton; clearing it right before the load makes warnings
    // hold only this load's lines.
    RecordingLogger::instance().clear();

    // true means the instance lock is held, which allows leftover temporary files to be removed;
    // this folder has none.
    const auto store = load_preferences(folder.path(), true);

    EXPECT_EQ(store->snapshot(), c.expected);
    // Even a rejected file leaves the store writable here, because its backup succeeded and the
    // first change may then replace it.
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(read_bytes(file), c.text) << "loading must never write the file";
    const auto warnings = RecordingLogger::instance().lines();
    const auto names = names_in(folder.path());
    // The first warning names the file and says unparsable with the reason in parentheses; the
    // second says where the copy went. The listing is sorted, so preferences.json comes first and
    // the copy is names[1].
    if (c.unusable) {
      ASSERT_EQ(warnings.size(), 2u);
      EXPECT_TRUE(warnings[0].starts_with("WARN [Lullwick::prefs] preferences ")) << warnings[0];
      EXPECT_TRUE(warnings[0].ends_with("), defaults used")) << warnings[0];
      EXPECT_NE(warnings[0].find(" unparsable ("), std::string::npos) << warnings[0];
      EXPECT_TRUE(warnings[1].starts_with("WARN [Lullwick::prefs] unusable preferences kept as ")) << warnings[1];
      ASSERT_EQ(names.size(), 2u);
      EXPECT_TRUE(names[1].starts_with("preferences.json.bak-")) << names[1];
      EXPECT_EQ(read_bytes(folder / names[1]), c.text);
    } else {
      // The streamed warnings.front() is evaluated only when the expectation fails, that is, only
      // when warnings is not empty.
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
    }
  }
}

// A file that would cost the reader far more than its size: refused as damaged before
// it is read whole or built deep, so the program starts at once with the defaults.
TEST(LoadPreferences, RefusesHugeAndDeeplyNestedFilesAsDamaged) {
  // The read limit is 1048576 bytes: a file of exactly that size is read, and one byte more is
  // refused before any parsing.
  const size_t mib = 1 << 20;
  // Appends whole copies of piece while they still fit, so the text never exceeds bytes and never
  // ends in a partial piece. For example, 1 MiB of the 5-byte {"a": gives 209715 copies, 1048575
  // bytes.
  const auto repeated = [](std::string_view piece, size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* reason;  // in the first warning; empty for a usable file
  };
  // Size is checked before depth: all 10 MiB texts fail as not readable, and texts within the
  // limit fail as unparsable once past 128 levels. The boundary rows are 2 + 1048575 = 1048577
  // bytes (refused) and 2 + 1048574 = 1048576 bytes (read).
  const Case cases[] = {
      {"10 MiB of [", std::string(10 * mib, '['), "not readable (larger than 1048576 bytes)"},
      {"10 MiB of {\"a\":", repeated(R"({"a":)", 10 * mib), "not readable (larger than 1048576 bytes)"},
      {"one byte past 1 MiB", "{}" + std::string(mib - 1, ' '), "not readable (larger than 1048576 bytes)"},
      {"1 MiB of {\"a\":", repeated(R"({"a":)", mib), "unparsable (nesting deeper than 128 levels)"},
      {"1 MiB of [", std::string(mib, '['), "unparsable (nesting deeper than 128 levels)"},
      {"exactly 1 MiB", "{}" + std::string(mib - 2, ' '), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "preferences.json";
    write_bytes(file, c.text);
    // A default ScriptedFiles with nothing scripted to fail, passed so the reads can be counted.
    auto files = std::make_shared<ScriptedFiles>();
    RecordingLogger::instance().clear();

    const auto store = load_preferences(folder.path(), true, files);

    EXPECT_EQ(store->snapshot(), Preferences{});
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(files->reads, 1) << "a file too large stays so: no second attempt";
    const auto warnings = RecordingLogger::instance().lines();
    const auto names = names_in(folder.path());
    // An empty reason marks the one usable row. It must load silently to the defaults, because {}
    // followed by blanks sets nothing.
    if (*c.reason == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      EXPECT_EQ(names.size(), 1u);
      continue;
    }
    ASSERT_EQ(warnings.size(), 2u);
    // The first warning is compared whole, with the path in the form path_text gives.
    EXPECT_EQ(warnings[0], fmt::format("WARN [Lullwick::prefs] preferences {} {}, defaults used", path_text(file), c.reason));
    EXPECT_TRUE(warnings[1].starts_with("WARN [Lullwick::prefs] unusable preferences kept as ")) << warnings[1];
    ASSERT_EQ(names.size(), 2u);
    // The sizes are compared rather than the contents because the texts reach 10 MiB. Equal sizes
    // show the copy is not cut at the read limit.
    EXPECT_EQ(std::filesystem::file_size(folder / names[1]), c.text.size()) << "the backup is the whole file";
  }
}

// read_out_of_memory makes the scripted read fail with std::bad_alloc. The loader reports this
// like any unreadable file, falls back to the defaults and still copies the original.
TEST(LoadPreferences, AReadThatRunsOutOfMemoryGivesTheDefaultsAndABackup) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  write_bytes(file, R"({"IsActive": false})");
  auto files = std::make_shared<ScriptedFiles>();
  files->read_out_of_memory = true;
  RecordingLogger::instance().clear();

  const auto store = load_preferences(folder.path(), true, files);

  EXPECT_EQ(store->snapshot(), Preferences{});
  EXPECT_TRUE(store->writable());
  const auto warnings = RecordingLogger::instance().lines();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0],
            fmt::format("WARN [Lullwick::prefs] preferences {} not readable (std::bad_alloc), defaults used", path_text(file)));
  const auto names = names_in(folder.path());
  ASSERT_EQ(names.size(), 2u);
  // The backup holds the original bytes, even though the read itself failed.
  EXPECT_EQ(read_bytes(folder / names[1]), R"({"IsActive": false})");
  // The first change replaces the unusable file, whose copy stays.
  ASSERT_TRUE(store->update([](Preferences& p) { p.theme = Theme::Graphite; }).has_value());
  EXPECT_EQ(store->snapshot().theme, Theme::Graphite);
  // The copy keeps the original bytes after the save has replaced preferences.json.
  EXPECT_EQ(read_bytes(folder / names[1]), R"({"IsActive": false})");
}

// A missing folder is not an error: no warning is logged, and the folder is created only when the
// first change is saved.
TEST(LoadPreferences, StartsSilentlyWithDefaultsWhenTheFileIsMissing) {
  TempFolder folder;
  RecordingLogger::instance().clear();
  const auto store = load_preferences(folder.path() / "not-yet", true);
  EXPECT_EQ(store->snapshot(), Preferences{});
  EXPECT_TRUE(store->writable());
  EXPECT_TRUE(RecordingLogger::instance().lines().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "not-yet"));

  // The save creates the missing folder. The written text leaves out the unset Schedule and
  // Language but writes LastNotifiedUpdateVersion as null.
  ASSERT_TRUE(store->update([](Preferences& p) { p.theme = Theme::Pearl; }).has_value());
  EXPECT_EQ(read_bytes(folder / "not-yet" / "preferences.json"),
            "{\n  \"IsActive\": true,\n  \"EachMinutesMoving\": 3,\n  \"LastNotifiedUpdateVersion\": null,\n"
            "  \"Theme\": \"pearl\"\n}");
}

// Only names of the form preferences.json.<number>.tmp count as leftovers of a killed save. The
// other names are near misses that must stay: another base name, leading zeros, eleven digits, an
// extra suffix, letters, an empty or missing number, a backup and the log.
TEST(LoadPreferences, RemovesTheTemporaryFilesOfKilledSavesOnlyUnderTheInstanceLock) {
  const std::vector<std::string> leftovers = {"preferences.json.4242.tmp", "preferences.json.7.tmp"};
  const std::vector<std::string> others = {
      "Lullwick.log",
      "other.json.42.tmp",
      "preferences.json",
      "preferences.json.007.tmp",
      "preferences.json.12345678901.tmp",
      "preferences.json.42.tmp.bak",
      "preferences.json.4x2.tmp",
      "preferences.json.bak-20260309-120000",
      "preferences.json.tmp",
      "preferences.json..tmp",
  };
  // Without the lock another instance may be in the middle of a save, so its temporary files must
  // survive. In both runs the real preferences.json is still read.
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "holding the lock" : "without the lock");
    TempFolder folder;
    // The leftovers hold truncated JSON, as a save killed mid-write would leave them.
    for (const auto& name : leftovers) write_bytes(folder / name, "{\"IsActive\": fa");
    for (const auto& name : others) write_bytes(folder / name, name == "preferences.json" ? "{\"IsActive\": false}" : "x");
    // A directory with a matching name is kept even under the lock.
    std::filesystem::create_directory(folder / "preferences.json.99.tmp");
    RecordingLogger::instance().clear();

    const auto store = load_preferences(folder.path(), locked);

    std::vector<std::string> expected = others;
    expected.push_back("preferences.json.99.tmp");
    if (!locked) expected.insert(expected.end(), leftovers.begin(), leftovers.end());
    std::ranges::sort(expected);
    EXPECT_EQ(names_in(folder.path()), expected);
    // The load read preferences.json and not a leftover, and logged nothing either way.
    EXPECT_FALSE(store->snapshot().is_active);
    EXPECT_TRUE(RecordingLogger::instance().lines().empty());
  }
}

}  // namespace
}  // namespace lwk
