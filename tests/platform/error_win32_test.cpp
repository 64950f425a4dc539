/*
 * Checks Windows error text: a system code gives its message on one line followed by the code, a
 * thread start failure keeps the C runtime's reason, and UTF-8 text survives conversion to UTF-16
 * and back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/text_win32.h"

namespace lwk {
namespace {

TEST(OsError, CarriesTheSystemMessageWithoutLineBreakAndTheCode) {
  const std::string text = os_error_text(ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(text.ends_with(" (os error 2)")) << text;
  // The system message may end in a line break, and the text must not keep it before the code.
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_GT(text.size(), std::string(" (os error 2)").size()) << text;
}

TEST(ThreadStartError, KeepsTheRuntimesReasonInsteadOfTheSystemCodeOfTheSameNumber) {
  // What a failed std::thread throws when the C runtime cannot create the thread.
  const std::system_error failed(std::make_error_code(std::errc::resource_unavailable_try_again));
  const Error error = thread_start_error(failed);
  EXPECT_EQ(error.text, "Resource temporarily unavailable (C runtime error 11)");
  // The same number read as a system code means something else, so its system message must not
  // appear in the text.
  EXPECT_EQ(error.text.find(os_error_text(11)), std::string::npos);
}

TEST(Utf16, RoundTripsNonAsciiText) {
  const std::string text = "Pr\xC3\xA9" "f\xC3\xA9rences \xE2\x80\x94 \xC2\xAB ok \xC2\xBB";
  EXPECT_EQ(to_utf8(to_wide(text)), text);
  EXPECT_EQ(to_wide("\xC3\xA9"), std::wstring(L"\u00E9"));
}

}  // namespace
}  // namespace lwk
