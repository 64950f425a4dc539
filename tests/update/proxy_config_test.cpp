#include <gtest/gtest.h>

#include "fake_environment.h"
#include "update/proxy_config.h"

namespace lwk {
namespace {

using testing::env_of;

TEST(ParseProxyAddress, AcceptsHttpProxiesWithOrWithoutSchemePortAndCredentials) {
  struct Case {
    const char* address;
    ProxyServer expected;
  };
  const Case cases[] = {
      {"proxy.corp:3128", {"proxy.corp", 3128, "", ""}},
      {"http://proxy.corp:3128/", {"proxy.corp", 3128, "", ""}},
      {"HTTP://proxy.corp", {"proxy.corp", 80, "", ""}},
      {"  10.0.0.1:8080 ", {"10.0.0.1", 8080, "", ""}},
      {"http://[::1]:8080", {"::1", 8080, "", ""}},
      {"[fe80::1]", {"fe80::1", 80, "", ""}},
      {"http://ann:s%40cret%3A@proxy:81", {"proxy", 81, "ann", "s@cret:"}},
      {"bob@proxy:82", {"proxy", 82, "bob", ""}},
  };
  for (const Case& c : cases) {
    const auto proxy = parse_proxy_address(c.address);
    ASSERT_TRUE(proxy) << c.address << ": " << proxy.error().text;
    EXPECT_EQ(*proxy, c.expected) << c.address;
  }
}

TEST(ParseProxyAddress, RejectsOtherSchemesAndMalformedAddresses) {
  for (const char* address : {"socks5://proxy:1080", "https://proxy:443", "http://", "proxy:",
                              "proxy:0", "proxy:65536", "proxy:80x", "http://proxy:80/path",
                              "[::1", "[::1]x", "a:b:c", "http://u:%zz@proxy"}) {
    const auto proxy = parse_proxy_address(address);
    ASSERT_FALSE(proxy) << address;
    EXPECT_NE(proxy.error().text.find(address), std::string::npos) << proxy.error().text;
  }
}

TEST(BypassesProxy, MatchesHostsDomainsAndWildcardIgnoringCaseAndPorts) {
  struct Case {
    const char* host;
    const char* no_proxy;
    bool bypass;
  };
  const Case cases[] = {
      {"updates.quorvane.example", "quorvane.example", true},
      {"updates.quorvane.example", ".quorvane.example", true},
      {"updates.quorvane.example", "*.quorvane.example", true},
      {"quorvane.example", ".quorvane.example", true},
      {"Updates.Quorvane.Example", "QUORVANE.example", true},
      {"notquorvane.example", "quorvane.example", false},
      {"quorvane.example.net", "quorvane.example", false},
      {"127.0.0.1", "localhost, 127.0.0.1 ,::1", true},
      {"127.0.0.1", "127.0.0.1:8080", true},
      {"::1", "[::1]:8080", true},
      {"[::1]", "::1", true},
      {"127.0.0.10", "127.0.0.1", false},
      {"anything", "*", true},
      {"anything", "a.b, *", true},
      {"anything", "", false},
      {"anything", " , ,", false},
      {"anything", "thing", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bypasses_proxy(c.host, c.no_proxy), c.bypass) << c.host << " / " << c.no_proxy;
  }
}

TEST(ChooseProxy, TakesTheFirstSetVariableInOrder) {
  const std::vector<std::string> order = {"ALL_PROXY",   "all_proxy",  "HTTPS_PROXY",
                                          "https_proxy", "HTTP_PROXY", "http_proxy"};
  for (std::size_t winner = 0; winner < order.size(); ++winner) {
    std::map<std::string, std::string, std::less<>> vars;
    if (winner > 0) vars[order[winner - 1]] = "  ";  // blank counts as not set
    for (std::size_t i = winner; i < order.size(); ++i) vars[order[i]] = "proxy:" + std::to_string(8000 + i);
    const auto proxy = choose_proxy("updates.quorvane.example", env_of(vars));
    ASSERT_TRUE(proxy && *proxy) << order[winner];
    EXPECT_EQ((*proxy)->port, 8000 + winner) << order[winner];
  }
}

TEST(ChooseProxy, GoesDirectWithoutProxyOrWhenNoProxyNamesTheHost) {
  struct Case {
    std::map<std::string, std::string, std::less<>> vars;
    bool proxied;
  };
  const Case cases[] = {
      {{}, false},
      {{{"NO_PROXY", "*"}}, false},
      {{{"https_proxy", "p:1"}}, true},
      {{{"https_proxy", "p:1"}, {"NO_PROXY", ".quorvane.example"}}, false},
      {{{"https_proxy", "p:1"}, {"no_proxy", "quorvane.example"}}, false},
      // NO_PROXY, when set, hides no_proxy entirely.
      {{{"https_proxy", "p:1"}, {"NO_PROXY", "other.example"}, {"no_proxy", "quorvane.example"}},
       true},
      {{{"https_proxy", "p:1"}, {"NO_PROXY", " "}, {"no_proxy", "quorvane.example"}}, false},
      {{{"https_proxy", "p:1"}, {"NO_PROXY", "example.org"}}, true},
  };
  for (const Case& c : cases) {
    const auto proxy = choose_proxy("updates.quorvane.example", env_of(c.vars));
    ASSERT_TRUE(proxy) << proxy.error().text;
    EXPECT_EQ(proxy->has_value(), c.proxied);
  }
}

TEST(ChooseProxy, FailsOnAnUnusableProxyUnlessTheHostBypassesIt) {
  const auto bad = choose_proxy("updates.quorvane.example", env_of({{"ALL_PROXY", "socks5://p:1"}}));
  EXPECT_FALSE(bad);
  const auto bypassed = choose_proxy(
      "updates.quorvane.example", env_of({{"ALL_PROXY", "socks5://p:1"}, {"NO_PROXY", "*"}}));
  ASSERT_TRUE(bypassed);
  EXPECT_FALSE(*bypassed);
}

}  // namespace
}  // namespace lwk
