#include <gtest/gtest.h>

#include "update/release.h"

namespace lwk {
namespace {

TEST(ParseRelease, ReadsEveryFieldOfTheObjectForm) {
  const auto release = parse_release(R"({
    "latestVersion": "2.1.0", "updateAvailable": true,
    "changelog": {"version": "2.1.0", "text": "Faster \u00e9"},
    "blogPageUrl": "https://quorvane.example/2.1"
  })");
  ASSERT_TRUE(release) << release.error().text;
  EXPECT_EQ(*release, (Release{"2.1.0", true, Changelog{"2.1.0", "Faster \xC3\xA9"},
                               "https://quorvane.example/2.1"}));
}

TEST(ParseRelease, ReadsTheArrayFormsInFieldOrder) {
  const auto release =
      parse_release(R"(["2.1.0", true, ["2.1.0", "notes"], "https://quorvane.example/x"])");
  ASSERT_TRUE(release) << release.error().text;
  EXPECT_EQ(*release,
            (Release{"2.1.0", true, Changelog{"2.1.0", "notes"}, "https://quorvane.example/x"}));

  const auto nulls = parse_release(R"([" 3 ", false, null, null])");
  ASSERT_TRUE(nulls) << nulls.error().text;
  EXPECT_EQ(*nulls, (Release{" 3 ", false, std::nullopt, std::nullopt}));
}

TEST(ParseRelease, TreatsMissingOrNullOptionalsAsAbsentAndSkipsUnknownKeys) {
  struct Case {
    const char* body;
    Release expected;
  };
  const Case cases[] = {
      {R"({"latestVersion": "", "updateAvailable": false})", Release{"", false, {}, {}}},
      {R"({"updateAvailable": true, "changelog": null, "latestVersion": "9",
           "extra": {"a": [1, {"b": 2, "b": 3}]}, "LatestVersion": 5, "blogPageUrl": null})",
       Release{"9", true, {}, {}}},
      {R"({"latestVersion": "9", "updateAvailable": true,
           "changelog": {"text": "t", "version": "v", "other": 1}})",
       Release{"9", true, Changelog{"v", "t"}, {}}},
      {" \n\t{\"latestVersion\": \"9\", \"updateAvailable\": true}\r\n ", Release{"9", true, {}, {}}},
  };
  for (const Case& c : cases) {
    const auto release = parse_release(c.body);
    ASSERT_TRUE(release) << c.body << ": " << release.error().text;
    EXPECT_EQ(*release, c.expected) << c.body;
  }
}

TEST(ParseRelease, RejectsMalformedAnswersNamingTheRecord) {
  struct Case {
    const char* body;
    const char* error_part;
  };
  const Case cases[] = {
      {R"({"latestVersion": "2"})", "missing field `updateAvailable` in struct Release"},
      {R"({"updateAvailable": true})", "missing field `latestVersion` in struct Release"},
      {R"({"latestVersion": "2", "updateAvailable": true, "changelog": {"text": "t"}})",
       "missing field `version` in struct Changelog"},
      {R"({"latestVersion": "2", "updateAvailable": true, "latestVersion": "3"})",
       "duplicate field `latestVersion` in struct Release"},
      {R"({"latestVersion": "2", "updateAvailable": true, "x": 1, "x": 2})",
       "duplicate field `x` in struct Release"},
      {R"({"latestVersion": "2", "updateAvailable": true,
           "changelog": {"version": "a", "text": "b", "text": "c"}})",
       "duplicate field `text` in struct Changelog"},
      {R"(["2", true, {"version": "a", "version": "b", "text": "c"}, null])",
       "duplicate field `version` in struct Changelog"},
      {R"({"latestVersion": 2, "updateAvailable": true})", "field `latestVersion` in struct Release"},
      {R"({"latestVersion": "2", "updateAvailable": "true"})", "expected a boolean"},
      {R"({"latestVersion": "2", "updateAvailable": true, "blogPageUrl": 7})", "`blogPageUrl`"},
      {R"({"latestVersion": "2", "updateAvailable": true, "changelog": "notes"})",
       "expected struct Changelog"},
      {R"({"latestVersion": "2", "updateAvailable": true, "changelog": ["v"]})",
       "invalid length 1, expected an array of 2 values for struct Changelog"},
      {R"(["2", true, null])", "invalid length 3, expected an array of 4 values for struct Release"},
      {R"(["2", true, null, null, null])", "invalid length 5"},
      {R"(["2", null, null, null])", "expected a boolean"},
      {"false", "expected struct Release"},
      {"null", "expected struct Release"},
      {R"({"latestVersion": "2", "updateAvailable": true} x)", "parse error"},
      {R"({"latestVersion": "2", "updateAvailable": true}{})", "parse error"},
      {R"({"latestVersion": "2", "updateAvailable": true)", "parse error"},
      {"<html>Not Found</html>", "parse error"},
      {"", "parse error"},
  };
  for (const Case& c : cases) {
    const auto release = parse_release(c.body);
    ASSERT_FALSE(release) << c.body;
    EXPECT_NE(release.error().text.find(c.error_part), std::string::npos)
        << c.body << " gave: " << release.error().text;
  }
}

TEST(ParseRelease, SkipsUnknownValuesWhateverTheirNumbersAndNestingUpToTheLimit) {
  // The root object is the first of the 128 levels a reader follows.
  const std::string deepest = std::string(127, '[') + std::string(127, ']');
  const std::string bodies[] = {
      R"({"latestVersion": "2", "updateAvailable": true, "size": 1e400, "n": [-1e309, 9e99999]})",
      R"({"latestVersion": "2", "updateAvailable": true, "changelog": {"version": "v", "text": "t", "w": -1E+400}})",
      R"({"latestVersion": "2", "updateAvailable": true, "big": )" + std::string(400, '7') + "}",
      R"({"latestVersion": "2", "updateAvailable": true, "deep": )" + deepest + "}",
  };
  for (const std::string& body : bodies) {
    const auto release = parse_release(body);
    ASSERT_TRUE(release) << body << ": " << release.error().text;
    EXPECT_EQ(release->latest_version, "2") << body;
  }
}

TEST(ParseRelease, RefusesHostileShapesWithoutReadingThemWhole) {
  struct Case {
    std::string body;
    const char* error_part;
  };
  const std::size_t mib10 = 10 * 1024 * 1024;
  std::string many_values = R"({"latestVersion": [)";
  while (many_values.size() < mib10) many_values += "0,";
  many_values += "0], \"updateAvailable\": true}";
  const Case cases[] = {
      {std::string(mib10, '['), "more than 32 values"},
      {R"({"latestVersion": "2", "updateAvailable": true, "x": )" + std::string(mib10, '['),
       "nesting deeper than 128 levels"},
      {R"({"latestVersion": "2", "updateAvailable": true, "deep": )" + std::string(128, '[') +
           std::string(128, ']') + "}",
       "nesting deeper than 128 levels"},
      {many_values, "more than 32 values"},
      {R"({"latestVersion": 1e400, "updateAvailable": true})", "field `latestVersion` in struct Release"},
  };
  for (const Case& c : cases) {
    const auto release = parse_release(c.body);
    ASSERT_FALSE(release) << c.body.substr(0, 80);
    EXPECT_NE(release.error().text.find(c.error_part), std::string::npos)
        << c.body.substr(0, 80) << " gave: " << release.error().text;
  }
}

}  // namespace
}  // namespace lwk
