#pragma once
// One update check: the request address, the request, and what its answer means. The
// worker turns the outcome into its next wait.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "update/http_client.h"
#include "update/release.h"

namespace lwk {

inline constexpr std::size_t kMaxAnswerBytes = 10 * 1024 * 1024;
inline constexpr std::chrono::seconds kDelayAfterAnswer{86'400};
inline constexpr std::chrono::seconds kDelayAfterFailure{900};

// ERROR_WINHTTP_TIMEOUT, and WSAETIMEDOUT which WinHTTP under Wine reports for the
// response time-out instead.
inline constexpr uint32_t kWinHttpTimeoutCode = 12002;
inline constexpr uint32_t kSocketTimedOutCode = 10060;

// A failed check, reduced to what a retry policy could care about.
struct UpdateError {
  bool timed_out = false;
  std::string text;  // empty for a time-out

  bool operator==(const UpdateError&) const = default;
};

// The service answered 404: there is no release to talk about.
struct NoRelease {
  bool operator==(const NoRelease&) const = default;
};

using CheckOutcome = std::variant<Release, NoRelease, UpdateError>;

UpdateError classify_update_error(const HttpError& error);

// The base address trimmed of blanks and trailing "/", then the query of this build;
// the language byte holds a Language value, anything but French asks in English.
std::string update_check_url(std::string_view base_address, uint8_t language);

bool is_valid_utf8(std::string_view text);

// Sends the request and reads its answer: 404 is no release, 200 with a readable
// body a release, anything else a failure; so is an exception thrown on the way.
CheckOutcome run_update_check(HttpClient& client, const std::string& url);

// The wait after an outcome: a day after any answer the service meant, 15 minutes
// after a failure.
std::chrono::seconds delay_after(const CheckOutcome& outcome);

}  // namespace lwk
