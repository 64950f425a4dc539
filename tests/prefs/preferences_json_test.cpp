/*
 * Checks render_preferences, parse_preferences and read_schedule directly on text, without any
 * files. It pins the exact text written (two-space indentation, keys in field order, unset
 * optional members left out, no final newline) and a round trip back to equal Preferences. It also
 * checks refusal of a version that is not UTF-8 and read_schedule's handling of keys and ranges.
 */
#include <gtest/gtest.h>

#include "prefs/preferences_json.h"

namespace lwk {
namespace {

// Schedule, Language and Theme are left out when unset, but the version is written as null.
TEST(PreferencesText, HoldsExactlyThreeMembersWhenNothingOptionalIsSet) {
  const auto text = render_preferences(Preferences{});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            "{\n"
            "  \"IsActive\": true,\n"
            "  \"EachMinutesMoving\": 3,\n"
            "  \"LastNotifiedUpdateVersion\": null\n"
            "}");
}

TEST(PreferencesText, WritesEveryMemberInFieldOrderWithNestedIndentationAndNoFinalNewline) {
  Preferences prefs;
  prefs.is_active = false;
  prefs.each_minutes_moving = 1;
  // The quote and backslash in the version must come out escaped and parse back unchanged.
  prefs.last_notified_update_version = "2.1 \"b\\eta\"";
  prefs.schedule = Schedule{true, {true, false, true, false, true, false, false}, 540, 1020};
  prefs.language = Language::French;
  prefs.theme = Theme::Graphite;
  const auto text = render_preferences(prefs);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            "{\n"
            "  \"IsActive\": false,\n"
            "  \"EachMinutesMoving\": 1,\n"
            "  \"LastNotifiedUpdateVersion\": \"2.1 \\\"b\\\\eta\\\"\",\n"
            "  \"Schedule\": {\n"
            "    \"Enabled\": true,\n"
            "    \"Days\": [\n"
            "      true,\n"
            "      false,\n"
            "      true,\n"
            "      false,\n"
            "      true,\n"
            "      false,\n"
            "      false\n"
            "    ],\n"
            "    \"Start\": 540,\n"
            "    \"End\": 1020\n"
            "  },\n"
            "  \"Language\": \"fr\",\n"
            "  \"Theme\": \"graphite\"\n"
            "}");
  // Round trip: parsing the rendered text gives back preferences equal to those rendered.
  const auto back = parse_preferences(*text);
  ASSERT_TRUE(back.has_value()) << back.error().text;
  EXPECT_EQ(*back, prefs);
}

TEST(PreferencesText, RefusesToRenderAVersionThatIsNotUtf8) {
  Preferences prefs;
  // The version ends in a byte that is not valid UTF-8, so rendering gives no text at all.
  prefs.last_notified_update_version = std::string("2.\xFF");
  EXPECT_FALSE(render_preferences(prefs).has_value());
}

// read_schedule needs all four keys: the error names a missing key, and the array form is refused
// with a message naming struct Schedule.
TEST(ScheduleReader, NamesTheMissingOrSurplusPartOfASchedule) {
  const auto missing = read_schedule(nlohmann::json::parse(R"({"Enabled":true,"Days":[true,true,true,true,true,true,true],"Start":1})"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().text.find("End"), std::string::npos) << missing.error().text;
  const auto array = read_schedule(nlohmann::json::parse("[true,[true,true,true,true,true,true,true],0,0,0]"));
  ASSERT_FALSE(array.has_value());
  EXPECT_NE(array.error().text.find("struct Schedule"), std::string::npos) << array.error().text;
  // Start and End must fit in 16 bits: 65536 is refused here and 65535 is accepted below.
  const auto too_big = read_schedule(nlohmann::json::parse(
      R"({"Enabled":true,"Days":[true,true,true,true,true,true,true],"Start":65536,"End":0})"));
  EXPECT_FALSE(too_big.has_value());
  // Key order and an unknown Extra key do not matter.
  const auto ok = read_schedule(nlohmann::json::parse(
      R"({"End":65535,"Start":0,"Extra":{"x":1},"Days":[true,false,false,false,false,false,true],"Enabled":false})"));
  ASSERT_TRUE(ok.has_value()) << ok.error().text;
  EXPECT_EQ(**ok, (Schedule{false, {true, false, false, false, false, false, true}, 0, 65535}));
}

}  // namespace
}  // namespace lwk
