/*
 * Tests parse_url against a table of inputs and the href each should serialise to. The table
 * covers trimming, scheme and slash handling, ports, credentials, host decoding with refusal of
 * non-ASCII, IPv4 number forms, IPv6 compression and paths. Further checks read the parsed host
 * kind and port. accepted_release_page is shown to keep only plain https addresses on a given
 * domain or its subdomains, with the default port and no credentials, as their serialised form.
 * update_notice_from builds a notice from a trimmed version, a changelog only for that same
 * version, and an accepted page.
 */
#include "app/url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/release_page.h"

namespace lwk {
namespace {

// Cases written from the standard's host parser, IPv4 number forms, IPv6 compression,
// port and percent-decoding rules; nullopt means the parse fails.
struct ParseCase {
  const char* input;
  std::optional<std::string> href;
};

// Some worked forms from the table. In 0x7f.1 the first part is 127 and the last part fills the
// remaining three bytes, giving 127.0.0.1. Octal 017700000001 and decimal 2130706433 are that same
// 32-bit value. For IPv6, [1:0:0:2:0:0:0:3] compresses the run of three zeros. In
// [1:0:0:2:0:0:3:4] two runs of two tie, and the first one wins. A single trailing zero, as in
// ...:7:0, is never compressed.
const ParseCase kParseCases[] = {
    // Trimming of C0 controls and spaces at the ends; tabs and newlines removed inside.
    {" \x01https://Example.COM/a\t\n/b \x1f", "https://example.com/a/b"},
    {"HTTPS://example.com", "https://example.com/"},
    {"https:example.com", "https://example.com/"},
    {"https:\\\\example.com\\a\\b", "https://example.com/a/b"},
    {"example.com/page", std::nullopt},
    {"1https://example.com", std::nullopt},
    // Ports: the scheme's default dropped, leading zeros read, range and digits checked.
    {"https://example.com:443/", "https://example.com/"},
    {"https://example.com:0443/", "https://example.com/"},
    {"https://example.com:8443/", "https://example.com:8443/"},
    {"http://example.com:443/", "http://example.com:443/"},
    {"https://example.com:/", "https://example.com/"},
    {"https://example.com:65536/", std::nullopt},
    {"https://example.com:4a/", std::nullopt},
    {"https://:443/", std::nullopt},
    // Credentials; the last "@" ends them.
    {"https://user:pw@example.com/", "https://user:pw@example.com/"},
    {"https://a@b@example.com/", "https://a%40b@example.com/"},
    {"https://@example.com/", "https://example.com/"},
    {"https://user@/", std::nullopt},
    // Hosts: percent-decoded, lower-cased, forbidden code points refused.
    {"https://EX%41MPLE.com/", "https://example.com/"},
    {"https://exa%2Fmple.com/", std::nullopt},
    {"https://exa mple.com/", std::nullopt},
    {"https://exa%mple.com/", std::nullopt},
    {"https://ex|ample.com/", std::nullopt},
    {"https:///", std::nullopt},
    // Outside ASCII, raw or percent-encoded, refused before IDNA; so is a label in IDNA form.
    {"https://b\xc3\xbc" "cher.example/", std::nullopt},
    {"https://b%C3%BCcher.example/", std::nullopt},
    {"https://xn--bcher-kva.example/", std::nullopt},
    // IPv4 number forms.
    {"https://0x7f.1/", "https://127.0.0.1/"},
    {"https://127.1/", "https://127.0.0.1/"},
    {"https://017700000001/", "https://127.0.0.1/"},
    {"https://2130706433/", "https://127.0.0.1/"},
    {"https://0x/", "https://0.0.0.0/"},
    {"https://1.2.3.4./", "https://1.2.3.4/"},
    {"https://%31%32%37.0.0.1/", "https://127.0.0.1/"},
    {"https://1.2.3.256/", std::nullopt},
    {"https://256.1.1.1/", std::nullopt},
    {"https://1.2.3.4.5/", std::nullopt},
    {"https://4294967296/", std::nullopt},
    {"https://09.1.1.1/", std::nullopt},
    {"https://example.1/", std::nullopt},
    {"https://1.example/", "https://1.example/"},
    {"https://example.0x/", std::nullopt},
    // IPv6: compression of the first longest zero run, embedded IPv4, malformed forms.
    {"https://[0:0:0:0:0:0:0:1]/", "https://[::1]/"},
    {"https://[1:0:0:2:0:0:0:3]/", "https://[1:0:0:2::3]/"},
    {"https://[1:0:0:2:0:0:3:4]/", "https://[1::2:0:0:3:4]/"},
    {"https://[1:2:3:4:5:6:7:0]/", "https://[1:2:3:4:5:6:7:0]/"},
    {"https://[::ffff:192.168.0.1]:8443/", "https://[::ffff:c0a8:1]:8443/"},
    {"https://[ABCD::]/", "https://[abcd::]/"},
    {"https://[1::2::3]/", std::nullopt},
    {"https://[1:2:3:4:5:6:7:8:9]/", std::nullopt},
    {"https://[::1.2.3]/", std::nullopt},
    {"https://[::01.2.3.4]/", std::nullopt},
    {"https://[:1]/", std::nullopt},
    {"https://[::1/", std::nullopt},
    // Paths, queries and fragments: dot segments resolved, unsafe bytes encoded.
    {"https://example.com/a/./b/../c", "https://example.com/a/c"},
    {"https://example.com/a/%2E%2e/b/..", "https://example.com/"},
    {"https://example.com/a/%2E/b/.", "https://example.com/a/b/"},
    {"https://example.com/a b?q r's#f`g", "https://example.com/a%20b?q%20r%27s#f%60g"},
    {"https://example.com?x", "https://example.com/?x"},
    // A scheme the standard does not know keeps its host as written.
    {"mailto:Someone@Example.com", "mailto:Someone@Example.com"},
    {"foo://Host:99/p", "foo://Host:99/p"},
};

TEST(ParseUrl, FollowsTheStandardOnTheCheckedPoints) {
  for (const ParseCase& c : kParseCases) {
    const auto url = parse_url(c.input);
    if (!c.href) {
      // gtest streams the message only when the expectation fails, and only then does url hold a
      // value, so href() is never called on an empty result.
      EXPECT_FALSE(url) << c.input << " parsed as " << url->href();
      continue;
    }
    // ASSERT stops at an input that fails to parse, since the next line would dereference the
    // empty result.
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(url->href(), *c.href) << c.input;
  }
}

TEST(ParseUrl, TellsTheKindOfHost) {
  // A numeric host is stored as Ipv4, a bracketed one as Ipv6, and a name as a lower-cased Domain.
  EXPECT_TRUE(std::holds_alternative<UrlHost::Ipv4>(parse_url("https://0x7f.1/")->host->value));
  EXPECT_TRUE(std::holds_alternative<UrlHost::Ipv6>(parse_url("https://[::1]/")->host->value));
  EXPECT_EQ(parse_url("https://Sub.Example.com/")->host, UrlHost{UrlHost::Domain{"sub.example.com"}});
  // A port other than the scheme's default is kept in the parsed result.
  EXPECT_EQ(parse_url("https://u:p@example.com:8443/")->port, 8443);
}

struct PageCase {
  const char* address;
  std::optional<std::string> kept;
};

// A subdomain must end in a dot followed by the domain, so evilquorvane.example is refused. The
// %2F@ case decodes to credentials before the host evil.test. The backslash case is read as a path
// separator in https, which leaves evil.test as the host. Both are refused. A trailing dot, an IP
// host, an underscore and an international label are refused too.
const PageCase kPageCases[] = {
    {"https://quorvane.example/blog/2.1", "https://quorvane.example/blog/2.1"},
    {"https://www.quorvane.example/blog", "https://www.quorvane.example/blog"},
    {"  https://WWW.Quorvane.Example:443/blog?v=2#notes ", "https://www.quorvane.example/blog?v=2#notes"},
    {"https://a.b.quorvane.example/", "https://a.b.quorvane.example/"},
    {"https://quorvane.example:8443/blog", std::nullopt},
    {"http://quorvane.example/blog", std::nullopt},
    {"https://user@quorvane.example/", std::nullopt},
    {"https://:pw@quorvane.example/", std::nullopt},
    {"https://evilquorvane.example/", std::nullopt},
    {"https://quorvane.example.evil.test/", std::nullopt},
    {"https://quorvane.example./", std::nullopt},
    // An empty label is still a name under the domain, never another host.
    {"https://.quorvane.example/", "https://.quorvane.example/"},
    {"https://127.0.0.1/", std::nullopt},
    {"https://[::1]/", std::nullopt},
    {"https://my_site.quorvane.example/", std::nullopt},
    // International names under the domain, in either form, are not opened.
    {"https://b\xc3\xbc" "cher.quorvane.example/", std::nullopt},
    {"https://xn--bcher-kva.quorvane.example/", std::nullopt},
    {"https://w%77w.quorvane.example/", "https://www.quorvane.example/"},
    {"https://www.quorvane.example%2F@evil.test/", std::nullopt},
    {"https://evil.test\\@quorvane.example/", std::nullopt},
    {"javascript:alert(1)//quorvane.example", std::nullopt},
    {"file://quorvane.example/c:/x.exe", std::nullopt},
    {"quorvane.example/blog", std::nullopt},
    {"", std::nullopt},
};

TEST(AcceptedReleasePage, KeepsOnlyPlainHttpsAddressesOnTheMakersDomain) {
  for (const PageCase& c : kPageCases) {
    // The second argument is the domain that accepted addresses must belong to.
    EXPECT_EQ(accepted_release_page(c.address, "quorvane.example"), c.kept) << c.address;
  }
}

TEST(UpdateNoticeFrom, TrimsAndKeepsOnlyWhatBelongsToTheVersion) {
  // Every field is trimmed, including the ideographic space after the version.
  Release release{.latest_version = " 2.1.0\u3000",
                  .update_available = true,
                  .changelog = Changelog{"2.1.0 ", "\n Faster moves \n"},
                  .blog_page_url = " https://quorvane.example:443/2.1 "};
  EXPECT_EQ(update_notice_from(release, "quorvane.example"),
            (UpdateNotice{"2.1.0", "Faster moves", "https://quorvane.example/2.1"}));

  // A changelog for another version is dropped, and a non-default port refuses the page, but the
  // notice still carries the version.
  release.changelog = Changelog{"2.0.9", "Older notes"};
  release.blog_page_url = "https://quorvane.example:8443/2.1";
  EXPECT_EQ(update_notice_from(release, "quorvane.example"), (UpdateNotice{"2.1.0", std::nullopt, std::nullopt}));

  // A changelog of only spaces counts as none.
  release.changelog = Changelog{"2.1.0", "  "};
  EXPECT_EQ(update_notice_from(release, "quorvane.example")->changelog, std::nullopt);

  // There is no notice when no update is available, or when the version trims to empty.
  release.update_available = false;
  EXPECT_EQ(update_notice_from(release, "quorvane.example"), std::nullopt);
  release.update_available = true;
  release.latest_version = " \t";
  EXPECT_EQ(update_notice_from(release, "quorvane.example"), std::nullopt);
}

}  // namespace
}  // namespace lwk
