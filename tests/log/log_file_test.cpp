/*
 * Tests the log file and the app logger. open_log_file appends and counts the bytes already there.
 * At start, a file at or above the limit is renamed to the old name and a session header begins
 * the new one; if the rename fails, writing carries on in the big file. AppLogger keeps only
 * warnings and errors as stamped lines, fills the file to its limit and then writes one log-full
 * line. Concurrent lines stay whole, and start_logging sets up the process-wide sink.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "log/app_logger.h"
#include "log/log_file.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using lwk::testing::read_bytes;
using lwk::testing::TempFolder;
using lwk::testing::write_bytes;

// A date and time with milliseconds, 23 characters long.
const std::regex kStamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})");

// A log folder whose Lullwick.log already holds `size` bytes, opened into a sink.
struct OpenLog {
  // Leaves the sink empty if opening fails. file() would then dereference null, so tests check
  // sink.get() first.
  explicit OpenLog(uint64_t size) {
    std::filesystem::create_directories(logs);
    write_bytes(logs / kLogFileName, std::string(size, 'x'));
    auto file = open_log_file(logs, kLogLimit);
    if (file) sink.set(std::move(file));
  }
  LogFile& file() { return *sink.get(); }

  TempFolder folder;
  std::filesystem::path logs = folder / "logs";
  LogSink sink;
};

TEST(LogFile, OpensForAppendingAndCountsTheBytesAlreadyThere) {
  OpenLog log(10);
  ASSERT_NE(log.sink.get(), nullptr);
  EXPECT_EQ(log.file().bytes_written, 10u);
  log_sink_write(log.sink, "abc");
  EXPECT_EQ(log.file().bytes_written, 13u);
  EXPECT_EQ(read_bytes(log.logs / kLogFileName), std::string(10, 'x') + "abc");
}

TEST(LogFile, IsNotOpenedWhereItsFolderCannotBeMade) {
  TempFolder folder;
  write_bytes(folder / "logs", "a file in the way");
  EXPECT_EQ(open_log_file(folder / "logs", kLogLimit), nullptr);
}

TEST(LogFile, RotatesAtStartFromExactlyTheLimit) {
  struct Case {
    uint64_t size;
    bool rotated;
  };
  // A file of exactly the limit rotates, and one byte less does not.
  for (const Case c : {Case{kLogLimit, true}, Case{kLogLimit - 1, false}}) {
    SCOPED_TRACE(c.size);
    OpenLog log(c.size);
    ASSERT_NE(log.sink.get(), nullptr);
    EXPECT_EQ(log_needs_rotation(log.logs, kLogLimit), c.rotated);

    rotate_log_at_start(log.sink);
    log_sink_write(log.sink, "after\n");

    const std::string current = read_bytes(log.logs / kLogFileName);
    if (c.rotated) {
      // The old file keeps every byte of the full one.
      EXPECT_EQ(std::filesystem::file_size(log.logs / kOldLogFileName), c.size);
      // After rotation the new file holds only the header line and then "after".
      EXPECT_TRUE(std::regex_search(current, std::regex(R"(^\S+ \S+ ==== Lullwick 2\.0\.2 started on \w+/x86_64, pid \d+, args \[.*\]\nafter\n$)")))
          << current;
      EXPECT_EQ(log.file().bytes_written, current.size());
    } else {
      EXPECT_FALSE(std::filesystem::exists(log.logs / kOldLogFileName));
      EXPECT_EQ(current, std::string(c.size, 'x') + "after\n");
    }
  }
}

TEST(LogFile, ARotationWhoseRenameFailsCarriesOnInTheBigFileWithoutASecondHeader) {
  OpenLog log(kLogLimit);
  ASSERT_NE(log.sink.get(), nullptr);
  // A folder of that name cannot be replaced by a file.
  std::filesystem::create_directories(log.logs / kOldLogFileName);
  write_bytes(log.logs / kOldLogFileName / "kept", "x");

  rotate_log_at_start(log.sink);
  log_sink_write(log.sink, "after\n");

  EXPECT_EQ(read_bytes(log.logs / kLogFileName), std::string(kLogLimit, 'x') + "after\n");
  // The limit plus the 6 bytes of "after\n".
  EXPECT_EQ(log.file().bytes_written, kLogLimit + 6);
  EXPECT_TRUE(std::filesystem::is_directory(log.logs / kOldLogFileName));
}

TEST(LogFile, HeaderListsTheArgumentsQuotedWithBackslashEscapes) {
  // The last argument is 6 bytes, including an embedded NUL, so the escaping must not stop at it.
  const std::vector<std::string> args = {"--hidden", R"(C:\a "b")", "tab\tend", std::string("nul\0x\x01", 6)};
  EXPECT_EQ(log_session_header("2025-01-02 03:04:05.678", 4242, args),
            "2025-01-02 03:04:05.678 ==== Lullwick 2.0.2 started on "
#if defined(_WIN32)
            "windows"
#else
            "linux"
#endif
            "/x86_64, pid 4242, args [\"--hidden\", \"C:\\\\a \\\"b\\\"\", \"tab\\tend\", \"nul\\0x\\u{1}\"]\n");
  // No arguments give an empty "[]".
  EXPECT_TRUE(log_session_header("t", 1, {}).ends_with(", pid 1, args []\n"));
}

TEST(AppLogger, WritesWarningsAndErrorsAsTimedLinesWithTheirTarget) {
  OpenLog log(0);
  AppLogger logger(log.sink, false);
  logger.log({log::Level::Warn, "Lullwick::prefs", "the settings were not saved (disk full)"});
  logger.log({log::Level::Error, "Lullwick::app", "engine gave up"});
  // Info and debug records are dropped.
  logger.log({log::Level::Info, "Lullwick::app", "info is never kept"});
  logger.log({log::Level::Debug, "Lullwick::app", "nor is debug"});
  EXPECT_FALSE(logger.enabled(log::Level::Info));
  EXPECT_FALSE(logger.enabled(log::Level::Debug));

  const std::string text = read_bytes(log.logs / kLogFileName);
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\S+ \S+ WARN  \[Lullwick::prefs\] the settings were not saved \(disk full\)\n)"
                                                R"(\S+ \S+ ERROR \[Lullwick::app\] engine gave up\n)")))
      << text;
  // The first 23 characters must be a full timestamp.
  EXPECT_TRUE(std::regex_search(text.substr(0, 23), kStamp));
}

TEST(AppLogger, FillsTheLogToExactlyItsLimitThenWritesOneLogFullLine) {
  const std::string target = "Lullwick::engine";
  const std::string message = "a record";
  // Every stamp is 23 characters, so this sample line is as long as each real record.
  const size_t line = format_record_line("2025-01-02 03:04:05.678", log::Level::Warn, target, message).size();
  struct Case {
    uint64_t room;  // bytes left below the limit
    bool first_written;
  };
  // Room equal to one line lets the first record fit exactly, and one byte less lets none fit.
  for (const Case c : {Case{line, true}, Case{line - 1, false}}) {
    SCOPED_TRACE(c.room);
    OpenLog log(kLogLimit - c.room);
    std::vector<std::string> echoed;
    AppLogger logger(log.sink, true, [&](std::string_view l) { echoed.emplace_back(l); });

    for (int i = 0; i < 3; ++i) logger.log({log::Level::Warn, target, message});

    const std::string text = read_bytes(log.logs / kLogFileName);
    // The bytes after the pre-filled part of the file.
    const std::string tail = text.substr(kLogLimit - c.room);
    const std::string full_line = " WARN  log full, records dropped until the next start\n";
    if (c.first_written) {
      // One record, then a 23-byte stamp and the 54-byte full line. Records two and three are
      // dropped, so the file ends past the limit by one stamp and full line.
      ASSERT_EQ(tail.size(), line + 23 + full_line.size());
      EXPECT_TRUE(tail.starts_with(echoed[0]));
      EXPECT_TRUE(tail.ends_with(full_line));
    } else {
      ASSERT_EQ(tail.size(), 23 + full_line.size());
      EXPECT_TRUE(tail.ends_with(full_line));
    }
    EXPECT_EQ(log.file().bytes_written, text.size());
    EXPECT_TRUE(log.file().full);
    // Echoing goes on for every record even after the file is full.
    EXPECT_EQ(echoed.size(), 3u) << "the terminal still sees every record";
  }
}

TEST(AppLogger, LinesFromManyThreadsNeverInterleave) {
  OpenLog log(0);
  AppLogger logger(log.sink, false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread writes 50 warnings through one shared logger.
    threads.emplace_back([&logger, t] {
      for (int i = 0; i < 50; ++i) logger.log({log::Level::Warn, "Lullwick::engine", fmt::format("thread {} record {}", t, i)});
    });
  }
  for (auto& t : threads) t.join();

  const std::string text = read_bytes(log.logs / kLogFileName);
  std::istringstream lines(text);
  std::string one;
  int count = 0;
  const std::regex shape(R"(\S+ \S+ WARN  \[Lullwick::engine\] thread \d record \d+)");
  while (std::getline(lines, one)) {
    EXPECT_TRUE(std::regex_match(one, shape)) << one;
    ++count;
  }
  // 4 threads times 50 records.
  EXPECT_EQ(count, 200);
  EXPECT_EQ(log.file().bytes_written, text.size());
}

}  // namespace
}  // namespace lwk

namespace lwk {
namespace {

TEST(StartLogging, RunsWithoutALogWhereNoneOpensAndOtherwiseKeepsOnlyWarningsAndErrors) {
  // The process keeps its log open to the end.
  const auto folder = lwk::testing::fixed_temp_folder("lwk-test-start-logging");
  std::filesystem::create_directories(folder);
  write_bytes(folder / "blocked", "a file where the folder should be");
  // A file in the way makes start_logging fail and leaves no process sink.
  EXPECT_FALSE(start_logging(folder / "blocked" / "logs"));
  EXPECT_EQ(process_log_sink().get(), nullptr);

  ASSERT_TRUE(start_logging(folder / "logs"));
  // The message is formatted from its arguments before it is written.
  log::warn("Lullwick::prefs", "the settings were not saved ({})", "disk full");
  log::info("Lullwick::app", "never kept");
  log::debug("Lullwick::app", "never kept");
  log::error("Lullwick", "kept");

  const std::string text = read_bytes(folder / "logs" / kLogFileName);
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\S+ \S+ ==== Lullwick 2\.0\.2 started on .*\n)"
                                                R"(\S+ \S+ WARN  \[Lullwick::prefs\] the settings were not saved \(disk full\)\n)"
                                                R"(\S+ \S+ ERROR \[Lullwick\] kept\n)")))
      << text;
}

}  // namespace
}  // namespace lwk
