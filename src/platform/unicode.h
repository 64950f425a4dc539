#pragma once
// Small Unicode helpers for code that must behave the same in both builds: paths and
// registry texts are compared after lower-casing, and the wake event's name hashes the
// data folder's path in WTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace lwk {

// Appends the UTF-8 form of a code point; surrogate code points get the generalised
// three-byte form that WTF-8 uses.
void append_utf8(std::string& out, char32_t code_point);

// UTF-16 to WTF-8: paired surrogates become one four-byte sequence, unpaired ones keep
// their own three-byte form instead of being replaced.
std::string wtf8_from_utf16(std::u16string_view units);

// Unicode lower-casing of UTF-8 text; invalid bytes become U+FFFD first.
std::string to_lower(std::string_view utf8);

// The byte length of the Unicode White_Space character at pos, 0 when there is none.
std::size_t white_space_length(std::string_view utf8, std::size_t pos);

// The text without the Unicode White_Space characters at both ends.
std::string_view trim_white_space(std::string_view utf8);

}  // namespace lwk
