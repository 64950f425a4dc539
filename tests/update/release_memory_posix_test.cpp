#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>

#include "update/release.h"

namespace lwk {
namespace {

// Peak resident memory of this process so far, in KiB (each test runs in a process of
// its own under CTest, so the peak is this test's).
long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A body that keeps adding `unit` until it is 10 MiB long, inside `before` and `after`.
std::string body_of(std::string_view before, std::string_view unit, std::string_view after) {
  std::string body(before);
  while (body.size() < 10 * 1024 * 1024) body += unit;
  body += after;
  return body;
}

TEST(ParseReleaseMemory, ReadingTenMebibytesOfAnyShapeCostsAboutTheBodyItself) {
  struct Case {
    const char* name;
    std::string body;
    bool accepted;
  };
  const Case cases[] = {
      {"only opening brackets", body_of("", "[", ""), false},
      {"objects under an unknown key",
       body_of(R"({"latestVersion": "2", "updateAvailable": true, "x": [{})", ",{}", "]}"), true},
      {"numbers under an unknown key",
       body_of(R"({"latestVersion": "2", "updateAvailable": true, "x": [0)", ",1e400", "]}"), true},
      {"numbers where the version belongs", body_of(R"({"latestVersion": [0)", ",0", "], \"updateAvailable\": true}"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long before = peak_kib();
    const auto release = parse_release(c.body);
    const long grown_mib = (peak_kib() - before) / 1024;
    EXPECT_EQ(release.has_value(), c.accepted) << (release ? "" : release.error().text);
    // A rewritten copy of a body with huge numbers is the largest thing allowed.
    EXPECT_LT(grown_mib, 32) << "the reader took " << grown_mib << " MiB more";
  }
}

}  // namespace
}  // namespace lwk
