#include <gtest/gtest.h>

#include "fake_http_client.h"
#include "update/update_check.h"

namespace lwk {
namespace {

using testing::FakeAnswer;
using testing::FakeHttpClient;

constexpr std::string_view kQuery =
    "/updatecheck?name=Lullwick&platform=windows&architecture=x64&currentVersion=2.0.2&lang=";

TEST(UpdateCheckUrl, TrimsTheBaseAddressAndAppendsTheFixedQuery) {
  const std::string expected = "https://updates.quorvane.example" + std::string(kQuery) + "en";
  for (const char* base : {"https://updates.quorvane.example", "https://updates.quorvane.example/",
                           "  https://updates.quorvane.example///\t\n", "\xC2\xA0https://updates.quorvane.example/\xC2\xA0"}) {
    EXPECT_EQ(update_check_url(base, 0), expected) << '"' << base << '"';
  }
  EXPECT_EQ(update_check_url("http://127.0.0.1:8080/base/", 0),
            "http://127.0.0.1:8080/base" + std::string(kQuery) + "en");
}

TEST(UpdateCheckUrl, AsksInFrenchOnlyForTheFrenchByte) {
  const std::pair<uint8_t, const char*> cases[] = {{0, "en"}, {1, "fr"}, {2, "en"}, {7, "en"}, {255, "en"}};
  for (const auto& [byte, lang] : cases) {
    EXPECT_TRUE(update_check_url("https://u.example", byte).ends_with(std::string("&lang=") + lang))
        << int(byte);
  }
}

TEST(ClassifyUpdateError, TellsTimeOutsFromOtherFailures) {
  struct Case {
    HttpError error;
    UpdateError expected;
  };
  const Case cases[] = {
      {{"timed out", 12002}, {true, ""}},
      {{"timed out", 10060}, {true, ""}},
      {{"deadline", std::nullopt, true}, {true, ""}},
      {{"refused (os error 12029)", 12029}, {false, "refused (os error 12029)"}},
      {{"bad proxy"}, {false, "bad proxy"}},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_update_error(c.error), c.expected) << c.error.text;
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain {\"json\"}", true},
      {"\xC3\xA9\xE2\x80\x94\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},
      {"\xFF", false},
      {"\xC3", false},                  // cut short
      {"\xE2\x80", false},              // cut short
      {"\xC0\xAF", false},              // overlong
      {"\xE0\x80\xAF", false},          // overlong
      {"\xF0\x80\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},          // surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\x80", false},                  // stray continuation
      {"a\xE2\x28\xA1", false},         // bad continuation
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(is_valid_utf8(text), valid) << ::testing::PrintToString(text);
  }
}

TEST(RunUpdateCheck, MapsEachAnswerToItsOutcome) {
  const std::string release_json = R"({"latestVersion": "2.1.0", "updateAvailable": true})";
  struct Case {
    const char* name;
    FakeAnswer answer;
    enum { IsRelease, IsNoRelease, IsFailure, IsTimeOut } expected;
  };
  const Case cases[] = {
      {"200 with a release", {200, release_json}, Case::IsRelease},
      {"404", {404, "ignored"}, Case::IsNoRelease},
      {"500", {500, release_json}, Case::IsFailure},
      {"403", {403, release_json}, Case::IsFailure},
      {"204", {204, ""}, Case::IsFailure},
      {"200 not JSON", {200, "<html></html>"}, Case::IsFailure},
      {"200 without updateAvailable", {200, R"({"latestVersion": "2"})"}, Case::IsFailure},
      {"200 not UTF-8", {200, "{\"latestVersion\": \"\xC0\xAF\", \"updateAvailable\": true}"},
       Case::IsFailure},
      {"refused", {.error = HttpError{"refused", 12029}}, Case::IsFailure},
      {"time-out", {.error = HttpError{"timeout", 12002}}, Case::IsTimeOut},
      {"body time-out", {.status = 200, .body_error = HttpError{"slow", 10060}}, Case::IsTimeOut},
      {"body cut", {.status = 200, .body_error = HttpError{"reset", 12030}}, Case::IsFailure},
  };
  for (const Case& c : cases) {
    FakeHttpClient client({c.answer});
    const CheckOutcome outcome = run_update_check(client, "https://u.example/x");
    ASSERT_EQ(client.urls(), std::vector<std::string>{"https://u.example/x"}) << c.name;
    switch (c.expected) {
      case Case::IsRelease:
        ASSERT_TRUE(std::holds_alternative<Release>(outcome)) << c.name;
        EXPECT_EQ(std::get<Release>(outcome).latest_version, "2.1.0");
        EXPECT_EQ(delay_after(outcome), std::chrono::seconds(86'400));
        break;
      case Case::IsNoRelease:
        EXPECT_TRUE(std::holds_alternative<NoRelease>(outcome)) << c.name;
        EXPECT_EQ(delay_after(outcome), std::chrono::seconds(86'400));
        break;
      case Case::IsFailure:
      case Case::IsTimeOut:
        ASSERT_TRUE(std::holds_alternative<UpdateError>(outcome)) << c.name;
        EXPECT_EQ(std::get<UpdateError>(outcome).timed_out, c.expected == Case::IsTimeOut) << c.name;
        EXPECT_EQ(std::get<UpdateError>(outcome).text.empty(), c.expected == Case::IsTimeOut) << c.name;
        EXPECT_EQ(delay_after(outcome), std::chrono::seconds(900));
        break;
    }
  }
}

TEST(RunUpdateCheck, ReadsBodiesUpToTenMebibytes) {
  const std::string json = R"({"latestVersion": "2.1.0", "updateAvailable": false})";
  std::string at_limit = json + std::string(kMaxAnswerBytes - json.size(), ' ');
  std::string over_limit = at_limit + " ";
  FakeHttpClient client({{200, std::move(at_limit)}, {200, std::move(over_limit)}});

  EXPECT_TRUE(std::holds_alternative<Release>(run_update_check(client, "https://u.example/x")));
  EXPECT_TRUE(std::holds_alternative<UpdateError>(run_update_check(client, "https://u.example/x")));
  EXPECT_EQ(client.body_limits(), (std::vector<std::size_t>{10'485'760, 10'485'760}));
}

}  // namespace
}  // namespace lwk
