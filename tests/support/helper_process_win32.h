/*
 * Starts the helper program, which sits beside the running test executable, as a separate process,
 * and reads the file it writes. HelperProcess owns the process handle. A test waits on exit_code
 * with a time limit, or polls the output file with wait_for_text. If the helper is still running
 * when the object is destroyed, it is terminated first. This keeps a helper that sleeps forever
 * from outliving the test.
 */
#pragma once
// Starts the test helper (lwk_test_helper.exe, built beside the test executables) as a
// second process and reads what it wrote.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lwk::test {

inline std::filesystem::path own_folder() {
  wchar_t buffer[MAX_PATH];
  // n is the number of characters copied without the terminator, so the wstring holds just the
  // path.
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, n)).parent_path();
}

inline std::filesystem::path helper_exe() { return own_folder() / L"lwk_test_helper.exe"; }

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HelperProcess {
 public:
  HelperProcess(const std::filesystem::path& exe, const std::vector<std::wstring>& args) {
    // The command line repeats the executable as argv[0]. Each part is quoted so that spaces
    // inside a path do not split it.
    std::wstring command = L"\"" + exe.native() + L"\"";
    for (const std::wstring& a : args) command += L" \"" + a + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // CreateProcessW needs a writable command line, hence command.data(). If the call fails,
    // process_ stays null and started() returns false.
    if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      // Only the process handle is kept. The thread handle is closed at once.
      CloseHandle(pi.hThread);
      process_ = pi.hProcess;
    }
  }
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;
  ~HelperProcess() {
    if (process_ == nullptr) return;
    // A zero wait only checks whether the process has ended. A helper that is still running is
    // killed before its handle is closed.
    if (!exit_code(std::chrono::milliseconds(0))) kill();
    CloseHandle(process_);
  }

  bool started() const { return process_ != nullptr; }

  // The exit code once the process has ended within the limit.
  std::optional<DWORD> exit_code(std::chrono::milliseconds limit) {
    // A timeout or a failed wait gives nullopt. The limit is passed to the wait in milliseconds.
    if (WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
  }

  void kill() {
    // Exit code 99 marks a killed helper. The wait of up to 10 s lets the termination complete
    // before the handle is used again.
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
  }

 private:
  HANDLE process_ = nullptr;
};

// Waits until the file holds the text, for at most the limit.
inline bool wait_for_text(const std::filesystem::path& file, const std::string& text,
                          std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // Re-reads the whole file on each pass, every 20 ms, so text the helper writes later is found
    // on a later pass.
    if (read_file(file).find(text) != std::string::npos) return true;
    Sleep(20);
  }
  return false;
}

}  // namespace lwk::test
