/*
 * Checks what the panic hook writes to the log: a timestamp, PANIC, the thread's name, the place
 * and the message, then backtrace lines indented by two spaces and an empty line. HookedLog opens
 * a log in a temporary folder and installs the hook on its sink, so each test can read back what
 * was written. raise_in_thread panics on a fresh thread, naming it first when it is given a name,
 * and catches the Panic there. write_caught_panic writes other caught exceptions with their type,
 * and a death test covers an exception that leaves a thread and ends the process.
 */
#include <gtest/gtest.h>

#include <regex>
#include <new>
#include <stdexcept>
#include <thread>

#include "log/log_file.h"
#include "log/panic_hook.h"
#include "platform/panic.h"
#include "platform/thread_name.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using lwk::testing::read_bytes;
using lwk::testing::TempFolder;

struct HookedLog {
  HookedLog() {
    auto file = open_log_file(folder.path(), kLogLimit);
    // If the file cannot be opened, the sink stays empty and the hook is still installed; the
    // first test asserts on that case instead of failing later.
    if (file) sink.set(std::move(file));
    install_panic_hook(sink);
  }
  std::string text() const { return read_bytes(folder / kLogFileName); }

  TempFolder folder;
  LogSink sink;
};

// Set by the panicking thread and read only after join, which orders the two accesses.
int panic_line = 0;

void raise_in_thread(const char* name) {
  std::thread([name] {
    if (name != nullptr) set_current_thread_name(name);
    try {
      // __LINE__ + 1 is the line of the panic call below, which the report must name as the place.
      panic_line = __LINE__ + 1;
      panic("the schedule lost its days");
    } catch (const Panic&) {
    }
  }).join();
}

TEST(PanicHook, WritesThreadPlaceMessageAndBacktraceEvenWhenTheLogIsFull) {
  HookedLog log;
  ASSERT_NE(log.sink.get(), nullptr);
  // Marking the log full checks that a panic report is still written past the size limit.
  log.sink.get()->full = true;

  raise_in_thread("lwk-engine");

  const std::string text = log.text();
  const std::string place = fmt::format("panic_hook_test.cpp:{}:", panic_line);
  // Two fields of date and time, then the report line, one or more indented backtrace lines, and
  // an empty line that ends the report.
  const std::regex shape(R"(^\S+ \S+ PANIC thread 'lwk-engine' at .*panic_hook_test\.cpp:\d+:\d+: the schedule lost its days\n(  .*\n)+\n$)");
  EXPECT_TRUE(std::regex_match(text, shape)) << text;
  EXPECT_NE(text.find(place), std::string::npos) << text;
}

TEST(PanicHook, NamesUnnamedThreadsAndTheMainThread) {
  HookedLog log;
  raise_in_thread(nullptr);
  try {
    panic("on the main thread");
  } catch (const Panic&) {
  }
  const std::string text = log.text();
  // A thread with no name set is reported as <unnamed>, and the test's own thread as main.
  EXPECT_NE(text.find(" PANIC thread '<unnamed>' at "), std::string::npos) << text;
  EXPECT_NE(text.find(" PANIC thread 'main' at "), std::string::npos) << text;
}

TEST(PanicHook, CaughtExceptionsAreWrittenWithTheirTypeOnceEach) {
  struct Case {
    std::exception_ptr raised;
    const char* message;  // empty: no line beyond the panic's own
  };
  // Standard exceptions are written as their type, a colon and what(); an int has no text, and a
  // Panic built directly, not raised through panic(), writes nothing here.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("lost")), "std::runtime_error: lost"},
      {std::make_exception_ptr(std::bad_alloc()), "std::bad_alloc: std::bad_alloc"},
      {std::make_exception_ptr(42), "int: <a value that is not text>"},
      {std::make_exception_ptr(Panic("raised by panic()", std::source_location::current())), ""},
  };
  for (const Case& c : cases) {
    HookedLog log;
    try {
      std::rethrow_exception(c.raised);
    } catch (...) {
      write_caught_panic();
    }
    const std::string text = log.text();
    if (*c.message == '\0') {
      EXPECT_EQ(text, "");
    } else {
      // A caught exception has no source location, so its place is written as <unknown>.
      EXPECT_NE(text.find(fmt::format(" PANIC thread 'main' at <unknown>: {}\n  ", c.message)), std::string::npos)
          << text;
    }
  }
}

TEST(PanicHookDeathTest, ReportsAnExceptionThatEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto folder = lwk::testing::fixed_temp_folder("lwk-test-panic-death");
  EXPECT_DEATH(
      {
        LogSink sink;
        sink.set(open_log_file(folder, kLogLimit));
        install_panic_hook(sink);
        std::thread([] {
          set_current_thread_name("lwk-update");
          // The exception leaves the thread's function, which ends the process through
          // std::terminate, and the hook must have written the report before that happens.
          throw std::runtime_error("the answer was not JSON");
        }).join();
      },
      "");
  const std::string text = read_bytes(folder / kLogFileName);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(std::regex_search(text, std::regex(R"( PANIC thread 'lwk-update' at <unknown>: std::runtime_error: the answer was not JSON\n  )")))
      << text;
}

}  // namespace
}  // namespace lwk
