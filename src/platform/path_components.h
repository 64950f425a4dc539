#pragma once
// Windows path syntax as plain text, so that path rules are the same in both builds.
// A path is split into its prefix (C:, \\server\share, \\?\C:, \\.\device), its root
// (a single backslash), and its names. Both separators count, except after the
// verbatim prefix \\?\, where only the backslash does. Empty components vanish, and
// "." survives only at the start of a relative path.

#include <string>
#include <string_view>
#include <vector>

namespace lwk {

std::vector<std::string> path_components(std::string_view path);

// The components, each Unicode lower-cased.
std::vector<std::string> lowercase_components(std::string_view path);

// Whether the first components of path are exactly those of prefix.
bool starts_with_components(const std::vector<std::string>& path, const std::vector<std::string>& prefix);

}  // namespace lwk
