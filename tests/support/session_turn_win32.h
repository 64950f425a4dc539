#pragma once
// ctest runs test processes in parallel, and some things are one per Wine session (the
// cursor, the registry's Run value): tests that use one take turns through a named
// mutex held for the test's duration.

#include <windows.h>

namespace lwk::test {

class SessionTurn {
 public:
  explicit SessionTurn(const wchar_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {
    if (mutex_ != nullptr) taken_ = WaitForSingleObject(mutex_, 60000) != WAIT_TIMEOUT;
  }
  SessionTurn(const SessionTurn&) = delete;
  SessionTurn& operator=(const SessionTurn&) = delete;
  ~SessionTurn() {
    if (taken_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }

  bool taken() const { return taken_; }

 private:
  HANDLE mutex_;
  bool taken_ = false;
};

}  // namespace lwk::test
