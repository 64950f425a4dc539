/*
 * exit_code_of runs a body and maps its outcome. Success gives 0. An error gives 1 and prints
 * "Error: " and its text to the given stream. A panic, or any thrown value, gives 101 and goes
 * through the installed panic hook into the log file as exactly one PANIC line for thread 'main'.
 * Each case gets its own folder, log sink and error file.
 */
#include "log/exit_code.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "log/log_file.h"
#include "log/panic_hook.h"
#include "platform/panic.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using lwk::testing::read_bytes;
using lwk::testing::TempFolder;

using Body = std::function<std::expected<void, Error>()>;

// The search restarts one byte after each match, so overlapping matches are counted too.
size_t count_of(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ExitCode, TellsSuccessAnErrorAndAPanicApart) {
  struct Case {
    const char* name;
    Body body;
    int code;
    std::string errors;     // on standard error
    const char* panic;      // in the only PANIC line; empty for none
  };
  const Case cases[] = {
      {"success", [] { return std::expected<void, Error>{}; }, 0, "", ""},
      {"an error", [] { return std::expected<void, Error>(std::unexpected(Error{"CreateWindowExW failed (no display)"})); },
       1, "Error: CreateWindowExW failed (no display)\n", ""},
      {"a panic", []() -> std::expected<void, Error> { panic("the loop lost its window"); }, 101, "",
       "exit_code_test.cpp"},
      {"an exception", []() -> std::expected<void, Error> { throw std::runtime_error("no frame"); }, 101, "",
       "at <unknown>: std::runtime_error: no frame\n"},
      {"out of memory", []() -> std::expected<void, Error> { throw std::bad_alloc(); }, 101, "",
       "at <unknown>: std::bad_alloc: std::bad_alloc\n"},
      {"a value that is not an exception", []() -> std::expected<void, Error> { throw 7; }, 101, "", "at <unknown>: int: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    LogSink sink;
    sink.set(open_log_file(folder.path(), kLogLimit));
    // The hook is installed before the body runs, so a panic reaches this case's log.
    install_panic_hook(sink);
    const auto errors_path = folder / "stderr.txt";
    // Standard error goes to a file so its bytes can be read back exactly.
    std::FILE* errors = std::fopen(errors_path.string().c_str(), "wb");
    ASSERT_NE(errors, nullptr);

    const int code = exit_code_of(c.body, errors);

    // Closed before reading so every buffered byte is on disk.
    std::fclose(errors);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(read_bytes(errors_path), c.errors);
    const std::string log = read_bytes(folder / kLogFileName);
    // An empty panic text means the log must stay empty.
    if (*c.panic == '\0') {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_EQ(count_of(log, " PANIC thread 'main' at "), 1u) << log;
      EXPECT_NE(log.find(c.panic), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace lwk
