#pragma once
// UTF-8 checking for texts that come from outside (file names, arguments).

#include <filesystem>
#include <string>
#include <string_view>

namespace lwk {

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view bytes);

// A path from UTF-8 text (std::filesystem would read a narrow string in the ANSI code
// page on Windows).
std::filesystem::path path_from_utf8(std::string_view text);

}  // namespace lwk
