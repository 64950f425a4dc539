/*
 * Builds the update-check address, runs one check through an HttpClient and sorts its result into
 * a release, no release or a failure, then maps that outcome to the next wait. A check goes GET,
 * status test, body read capped at kMaxAnswerBytes, UTF-8 test, then parse_release;
 * run_update_check turns any exception escaping that chain into an UpdateError.
 */
#include "update/update_check.h"

#include <fmt/format.h>

#include <exception>

#include "platform/unicode.h"
#include "prefs/preferences.h"

namespace lwk {

UpdateError classify_update_error(const HttpError& error) {
  // A time-out counts when the client flagged it, or when only the OS code shows it as one of the
  // two codes defined in update_check.h.
  if (error.timed_out ||
      (error.os_code && (*error.os_code == kWinHttpTimeoutCode || *error.os_code == kSocketTimedOutCode))) {
    return UpdateError{.timed_out = true};
  }
  // Any other failure keeps the client's text, so the retry policy sees it as an ordinary error.
  return UpdateError{.timed_out = false, .text = error.text};
}

std::string update_check_url(std::string_view base_address, uint8_t language) {
  base_address = trim_white_space(base_address);
  while (base_address.ends_with('/')) base_address.remove_suffix(1);
  // Any byte other than Language::French, even one outside the enum, asks in English.
  const char* lang = language == static_cast<uint8_t>(Language::French) ? "fr" : "en";
  return fmt::format(
      "{}/updatecheck?name=Lullwick&platform=windows&architecture=x64&currentVersion={}&lang={}",
      base_address, LWK_VERSION, lang);
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  auto continuation = [&](std::size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // The second byte is checked against the narrowed range: "E0 80 80" fails here because 0x80 is
    // below 0xA0.
    if (i + 1 >= n || byte(i + 1) < lo || byte(i + 1) > hi) return false;
    // The rest only need to be continuation bytes; continuation() also checks bounds, so a
    // sequence cut off by the end of the text fails.
    for (std::size_t k = 2; k < length; ++k) {
      if (!continuation(i + k)) return false;
    }
    i += length;
  }
  return true;
}

namespace {

CheckOutcome check_once(HttpClient& client, const std::string& url) {
  auto response = client.get(url);
  if (!response) return classify_update_error(response.error());
  const uint16_t status = (*response)->status();
  if (status == 404) return NoRelease{};
  if (status != 200) return UpdateError{.text = fmt::format("unexpected status {}", status)};

  // The cap goes to the client, which reports a longer body as an error rather than returning it.
  auto body = (*response)->read_body(kMaxAnswerBytes);
  if (!body) return classify_update_error(body.error());
  if (!is_valid_utf8(*body)) return UpdateError{.text = "the answer is not valid UTF-8"};
  auto release = parse_release(*body);
  if (!release) return UpdateError{.text = release.error().text};
  return std::move(*release);
}

}  // namespace

CheckOutcome run_update_check(HttpClient& client, const std::string& url) {
  // Whatever goes wrong inside one check (an answer that exhausts memory included) is
  // only a failed check: the worker must go on retrying for the rest of the run.
  try {
    return check_once(client, url);
  } catch (const std::exception& e) {
    return UpdateError{.text = e.what()};
  } catch (...) {
    return UpdateError{.text = "the check ended on an exception"};
  }
}

std::chrono::seconds delay_after(const CheckOutcome& outcome) {
  // Only UpdateError gets the short wait; a NoRelease counts as an answer and waits a day like a
  // Release.
  return std::holds_alternative<UpdateError>(outcome) ? kDelayAfterFailure : kDelayAfterAnswer;
}

}  // namespace lwk
