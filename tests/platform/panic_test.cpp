/*
 * Checks that panic throws a Panic holding its message and the caller's source location, and that
 * the installed reporter sees it before the catch block runs; a null reporter turns reporting off.
 */
#include "platform/panic.h"

#include <gtest/gtest.h>

#include <string>

namespace lwk {
namespace {

std::string reported;

TEST(Panic, CarriesItsMessageAndPlaceAndIsReportedBeforeItUnwinds) {
  set_panic_reporter([](const Panic& p) noexcept { reported = p.message() + "@" + std::to_string(p.where().line()); });
  // The panic call is three lines below this one.
  const auto line = std::source_location::current().line() + 3;
  bool caught = false;
  try {
    panic("state broke");
  } catch (const Panic& p) {
    caught = true;
    EXPECT_STREQ(p.what(), "state broke");
    EXPECT_EQ(p.where().line(), line);
    EXPECT_EQ(reported, "state broke@" + std::to_string(line));
  }
  EXPECT_TRUE(caught);
  set_panic_reporter(nullptr);
  EXPECT_THROW(panic("again"), Panic);
  // Still the first report, because the reporter was removed before the second panic.
  EXPECT_EQ(reported, "state broke@" + std::to_string(line));
}

}  // namespace
}  // namespace lwk
