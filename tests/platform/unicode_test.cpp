/*
 * Checks the UTF-8 text helpers: full Unicode lowercasing, including a mapping that grows to two
 * characters, with invalid bytes replaced by U+FFFD first. It also checks conversion from UTF-16
 * to WTF-8, which keeps lone surrogates, and finding and trimming characters by the Unicode
 * White_Space property rather than ASCII alone.
 */
#include <gtest/gtest.h>

#include "platform/unicode.h"

namespace lwk {
namespace {

TEST(Unicode, LowerCasesBeyondAscii) {
  EXPECT_EQ(to_lower("ABC xyz"), "abc xyz");
  // Latin-1, Latin Extended-A, Greek, Cyrillic, full-width letters.
  EXPECT_EQ(to_lower("\xC3\x89\xC3\x80"), "\xC3\xA9\xC3\xA0");
  EXPECT_EQ(to_lower("\xC5\x81\xC5\xBD"), "\xC5\x82\xC5\xBE");
  EXPECT_EQ(to_lower("\xCE\xA9\xCE\x94"), "\xCF\x89\xCE\xB4");
  EXPECT_EQ(to_lower("\xD0\x96\xD0\x81"), "\xD0\xB6\xD1\x91");
  EXPECT_EQ(to_lower("\xEF\xBC\xA1"), "\xEF\xBD\x81");
  // Capital I with dot above becomes two characters.
  EXPECT_EQ(to_lower("\xC4\xB0"), "i\xCC\x87");
}

TEST(Unicode, ReplacesInvalidBytesBeforeLowerCasing) {
  // \xEF\xBF\xBD is U+FFFD in UTF-8; a lone invalid byte and a sequence cut short at the end are
  // each replaced by one.
  EXPECT_EQ(to_lower("A\xFF" "B"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(to_lower("A\xC3"), "a\xEF\xBF\xBD");
}

TEST(Unicode, Wtf8KeepsUnpairedSurrogatesInThreeBytes) {
  EXPECT_EQ(wtf8_from_utf16(u"a\u00E9"), "a\xC3\xA9");
  EXPECT_EQ(wtf8_from_utf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
  const char16_t lone_high[] = {u'x', 0xD83D, u'y'};
  // The lone high surrogate D83D becomes its own three-byte sequence instead of a replacement
  // character, so the original UTF-16 can be recovered.
  EXPECT_EQ(wtf8_from_utf16(std::u16string_view(lone_high, 3)), "x\xED\xA0\xBDy");
  const char16_t lone_low_last[] = {0xDE00};
  EXPECT_EQ(wtf8_from_utf16(std::u16string_view(lone_low_last, 1)), "\xED\xB8\x80");
}

TEST(Unicode, FindsUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(white_space_length(" a", 0), 1u);
  EXPECT_EQ(white_space_length("\t", 0), 1u);
  EXPECT_EQ(white_space_length("\xC2\xA0x", 0), 2u);
  EXPECT_EQ(white_space_length("\xE3\x80\x80", 0), 3u);
  EXPECT_EQ(white_space_length("a ", 0), 0u);
  // Zero width space is not White_Space.
  EXPECT_EQ(white_space_length("\xE2\x80\x8B", 0), 0u);
  // The second argument is the byte offset to look at, so offset 1 of a one-byte string is the end
  // and has no space.
  EXPECT_EQ(white_space_length("a", 1), 0u);
}

TEST(Unicode, TrimsWhiteSpaceBeyondAsciiAtBothEndsOnly) {
  EXPECT_EQ(trim_white_space(" \t\r\n 2.1.0 \n"), "2.1.0");
  // No-break space, ideographic space, line separator.
  EXPECT_EQ(trim_white_space("\xC2\xA0" "a b\xE3\x80\x80" "\xE2\x80\xA8"), "a b");
  EXPECT_EQ(trim_white_space("\xC2\xA0 \xE3\x80\x80"), "");
  EXPECT_EQ(trim_white_space(""), "");
  // A non-ASCII letter is not space, so nothing is cut.
  EXPECT_EQ(trim_white_space("\xC3\xA9"), "\xC3\xA9");
}

}  // namespace
}  // namespace lwk
