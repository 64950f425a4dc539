#pragma once
// UTF-8 <-> UTF-16 for the Windows API. Unpaired surrogates become U+FFFD.

#include <string>
#include <string_view>

namespace lwk {

std::string to_utf8(std::wstring_view wide);
std::wstring to_wide(std::string_view utf8);

}  // namespace lwk
