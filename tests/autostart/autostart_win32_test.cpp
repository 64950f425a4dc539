/*
 * Tests the start-up entry against the real per-user Run value in the registry. It checks the data
 * written, a quoted path then --hidden as REG_SZ with its NUL, and that switching on writes the
 * entry and switching off removes it. It checks that repair leaves expandable or over-long entries
 * alone, and which stored forms repair keeps and which it rewrites. A copy started from the
 * temporary folder must refuse to register itself. Helpers read and write the raw value through
 * the registry API, independently of the code under test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "autostart/autostart.h"
#include "autostart/run_entry.h"
#include "autostart/run_value.h"
#include "platform/system_paths.h"
#include "platform/text_win32.h"
#include "support/helper_process_win32.h"
#include "support/recording_logger.h"
#include "support/session_turn_win32.h"

namespace lwk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Lullwick";

struct RawValue {
  DWORD type = 0;
  std::vector<BYTE> bytes;
};

// The first call asks only for the type and size, and the second reads the bytes. RRF_NOEXPAND
// keeps expandable strings as stored. A missing value or a failed second read gives nullopt.
std::optional<RawValue> read_raw() {
  DWORD type = 0;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  RawValue raw{type, std::vector<BYTE>(size)};
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_ANY | RRF_NOEXPAND, nullptr, raw.bytes.data(),
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The second call may report fewer bytes than the first, so the buffer is cut to what was
  // actually read.
  raw.bytes.resize(size);
  return raw;
}

// The size includes the terminating NUL, as registry strings are stored. An ASSERT failure inside
// a void helper returns only from this helper.
void write_raw(DWORD type, const std::wstring& text) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, type, text.c_str(),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

std::wstring raw_text(const RawValue& raw) {
  // Bytes are taken as UTF-16 units, and any trailing NUL is kept, which is why expectations
  // append L'\0'.
  return std::wstring(reinterpret_cast<const wchar_t*>(raw.bytes.data()), raw.bytes.size() / sizeof(wchar_t));
}

// Every test of this executable runs alone against the real value (ctest starts them
// in parallel), and whatever the prefix held before is put back afterwards.
class AutostartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the session-wide turn, another test process could change the same value meanwhile.
    ASSERT_TRUE(turn_.taken());
    // Whatever was stored is saved before it is deleted, so TearDown can restore it with its own
    // type and bytes.
    saved_ = read_raw();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
    test::RecordingLogger::instance().clear();
  }
  void TearDown() override {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
    if (saved_) {
      RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, saved_->type, saved_->bytes.data(),
                      static_cast<DWORD>(saved_->bytes.size()));
    }
  }

  static fs::path exe() { return *current_exe_path(); }

  test::SessionTurn turn_{L"Local\\lwk-test-run-value"};
  std::optional<RawValue> saved_;
};

TEST_F(AutostartTest, TheWrittenDataIsTheQuotedPathThenHiddenWithItsNul) {
  // Non-ASCII letters in the path check that the conversion to wide text is right.
  const fs::path path = L"C:\\Program Files\\Lullwick \u00E9t\u00E9\\lullwick.exe";
  ASSERT_TRUE(write_run_value(path).has_value());

  const std::optional<RawValue> raw = read_raw();
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ));
  const std::wstring expected = L"\"C:\\Program Files\\Lullwick \u00E9t\u00E9\\lullwick.exe\" --hidden";
  EXPECT_EQ(raw_text(*raw), expected + L'\0');

  // read_run_value returns the text as UTF-8 without the NUL.
  const auto text = read_run_value(kRunValueStringOnly);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, to_utf8(expected));
}

TEST_F(AutostartTest, SwitchingOnWritesThisExecutableAndOffRemovesIt) {
  // Switching off when no entry exists is not an error.
  EXPECT_EQ(set_autostart(false), std::nullopt);
  EXPECT_FALSE(run_value_present());

  EXPECT_EQ(set_autostart(true), std::nullopt);
  EXPECT_TRUE(run_value_present());
  EXPECT_EQ(read_run_value(kRunValueStringOnly), run_value_data(display_text(exe())));

  EXPECT_EQ(set_autostart(false), std::nullopt);
  EXPECT_FALSE(run_value_present());
  // Once the entry is removed, a read of any type reports file-not-found.
  EXPECT_EQ(read_run_value(kRunValueAnyType), std::unexpected(static_cast<uint32_t>(ERROR_FILE_NOT_FOUND)));
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

TEST_F(AutostartTest, EntriesThatAreNotPlainShortStringsArePresentButNotRepaired) {
  const std::wstring expand = L"\"%LOCALAPPDATA%\\old\\lullwick.exe\"";
  // This text is longer than read_run_value accepts. The final read, made while this case is
  // stored, fails with ERROR_MORE_DATA.
  const std::wstring long_text = L"\"C:\\" + std::wstring(1100, L'a') + L"\\lullwick.exe\" --hidden";
  const struct {
    DWORD type;
    std::wstring text;
  } cases[] = {{REG_EXPAND_SZ, expand}, {REG_SZ, long_text}};
  for (const auto& c : cases) {
    write_raw(c.type, c.text);
    EXPECT_TRUE(run_value_present());
    repair_run_value();
    const std::optional<RawValue> raw = read_raw();
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, c.type);
    EXPECT_EQ(raw_text(*raw), c.text + L'\0');
  }
  EXPECT_EQ(read_run_value(kRunValueAnyType).error(), static_cast<uint32_t>(ERROR_MORE_DATA));
}

TEST_F(AutostartTest, RepairRewritesEntriesThatDoNotNameThisExecutableWithHidden) {
  const std::wstring self = exe().native();
  std::wstring short_form(MAX_PATH, L'\0');
  // GetShortPathNameW returns the length it wrote, so the string is resized to that length.
  short_form.resize(GetShortPathNameW(self.c_str(), short_form.data(), MAX_PATH));
  std::wstring upper_form = self;
  CharUpperW(upper_form.data());

  // rewritten is the data repair writes when the stored entry is not current.
  const std::wstring rewritten = to_wide(run_value_data(display_text(exe())));
  const struct {
    std::wstring stored;
    bool kept;
  } cases[] = {
      {L"\"" + self + L"\" --hidden --extra", true},
      {L"\"" + short_form + L"\" --hidden", true},
      {L"\"" + upper_form + L"\" --hidden", true},
      {L"\"" + self + L"\"", false},
      {self + L" --hidden", false},
      {L"\"C:\\gone\\lullwick.exe\" --hidden", false},
      {L"\"" + self, false},
  };
  // An entry is kept when it is quoted, has --hidden (extra words allowed) and names this
  // executable: same text, short form or upper case. Missing --hidden, a missing quote, another
  // path or an unclosed quote makes repair rewrite it.
  for (const auto& c : cases) {
    write_raw(REG_SZ, c.stored);
    repair_run_value();
    const std::optional<RawValue> raw = read_raw();
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw_text(*raw), (c.kept ? c.stored : rewritten) + L'\0') << to_utf8(c.stored);
  }
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

TEST_F(AutostartTest, ACopyRunningFromTheTemporaryFolderIsRefusedAndLeavesTheEntryAlone) {
  // The process id makes the folder name unique to this run.
  const fs::path place = fs::temp_directory_path() / (L"lwk-autostart-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(place);
  const fs::path copy = place / L"lullwick.exe";
  // The helper is copied under the executable's usual file name, but into the temporary folder.
  fs::copy_file(test::helper_exe(), copy, fs::copy_options::overwrite_existing);
  const fs::path out = place / L"out.txt";
  // An entry for another install is stored first, so the test can see that the refusal leaves it
  // unchanged.
  write_raw(REG_SZ, L"\"C:\\Program Files\\Lullwick\\lullwick.exe\" --hidden");

  std::optional<DWORD> code;
  {
    test::HelperProcess helper(copy, {L"autostart-on", out.native()});
    ASSERT_TRUE(helper.started());
    code = helper.exit_code(20s);
  }
  const std::string seen = test::read_file(out);
  std::error_code ec;
  fs::remove_all(place, ec);

  ASSERT_TRUE(code.has_value());
  // The exit code, the log line and the result word all report the refusal, and the output is
  // streamed to help diagnose a failure.
  EXPECT_EQ(*code, 20u) << seen;
  EXPECT_NE(seen.find("[Lullwick::autostart] start-up entry refused: " + display_text(copy) +
                      " runs from a volatile place"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("result volatile-place"), std::string::npos) << seen;
  EXPECT_EQ(read_run_value(kRunValueStringOnly), R"("C:\Program Files\Lullwick\lullwick.exe" --hidden)");
}

}  // namespace
}  // namespace lwk
