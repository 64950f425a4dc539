#pragma once
// The JSON reader refuses outright a number beyond the range of a double ("number
// overflow"), which would make a whole file or answer unreadable over one value that
// the readers either skip or saturate anyway. Such a number is rewritten, before
// reading, as 1e308 with its sign: a lenient reader then saturates it, a strict one
// still rejects it as a number, and a skipped one stays skipped.

#include <optional>
#include <string>
#include <string_view>

namespace lwk {

// The text with every number token beyond the double range replaced by 1e308 or
// -1e308; absent when no number needed it (the usual case).
// Strings and malformed tokens are left as they are.
std::optional<std::string> with_saturated_numbers(std::string_view text);

}  // namespace lwk
