/*
 * Checks on Windows that the log file the sink holds open can be opened again for reading and
 * writing by another handle and renamed, and that writes follow it to the new name. Also checks
 * that the panic hook reports an unhandled structured exception and then hands over to the filter
 * that was set before it. The death test runs the crashing code in a child process, so the log is
 * written to a fixed folder whose name both processes know, and the parent reads it afterwards.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "log/log_file.h"
#include "log/panic_hook.h"
#include "support/temp_folder.h"

namespace lwk {
namespace {

using lwk::testing::read_bytes;
using lwk::testing::TempFolder;

TEST(LogFileOnWindows, StaysOpenToOtherReadersWritersAndARename) {
  TempFolder folder;
  LogSink sink;
  ASSERT_TRUE(sink.set(open_log_file(folder.path(), kLogLimit)));
  const auto log = folder / kLogFileName;

  const HANDLE other = CreateFileW(log.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(other, INVALID_HANDLE_VALUE) << GetLastError();
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);

  const auto moved = folder / "moved.log";
  // The rename can only succeed if the sink's handle shares deletion, and the write below still
  // lands in the moved file because the handle follows the file, not its name.
  ASSERT_TRUE(MoveFileExW(log.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) << GetLastError();
  log_sink_write(sink, "still written\n");
  EXPECT_EQ(read_bytes(moved), "still written\n");
}

// Stands for the handler that was installed before the hook: it ends the process as
// the system's report would, without the debugger that Wine would start.
LONG WINAPI end_process_quietly(EXCEPTION_POINTERS*) {
  // Exit code 3 is what EXPECT_EXIT waits for, so any other ending shows that the hook did not
  // pass the exception on to this filter.
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

TEST(PanicHookOnWindowsDeathTest, ReportsACrashThenCallsThePreviousFilter) {
  // The threadsafe style runs the test binary again for the child, so the folder must have a fixed
  // name rather than a fresh temporary one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto folder = lwk::testing::fixed_temp_folder("lwk-test-crash-death");
  EXPECT_EXIT(
      {
        LogSink sink;
        sink.set(open_log_file(folder, kLogLimit));
        SetUnhandledExceptionFilter(end_process_quietly);
        install_panic_hook(sink);
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
      },
      ::testing::ExitedWithCode(3), "");
  const std::string text = read_bytes(folder / kLogFileName);
  std::filesystem::remove_all(folder);
  // 0xC0000005 is the EXCEPTION_ACCESS_VIOLATION code raised above, and the two spaces after the
  // newline start the first backtrace line.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"( PANIC thread 'main' at \S+\+0x[0-9a-f]+: unhandled exception 0xC0000005\n  )")))
      << text;
  EXPECT_EQ(text.find("0x20474343"), std::string::npos);
}

}  // namespace
}  // namespace lwk
