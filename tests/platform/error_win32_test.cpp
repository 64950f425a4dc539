#include <windows.h>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/text_win32.h"

namespace lwk {
namespace {

TEST(OsError, CarriesTheSystemMessageWithoutLineBreakAndTheCode) {
  const std::string text = os_error_text(ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(text.ends_with(" (os error 2)")) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_GT(text.size(), std::string(" (os error 2)").size()) << text;
}

TEST(Utf16, RoundTripsNonAsciiText) {
  const std::string text = "Pr\xC3\xA9" "f\xC3\xA9rences \xE2\x80\x94 \xC2\xAB ok \xC2\xBB";
  EXPECT_EQ(to_utf8(to_wide(text)), text);
  EXPECT_EQ(to_wide("\xC3\xA9"), std::wstring(L"\u00E9"));
}

}  // namespace
}  // namespace lwk
