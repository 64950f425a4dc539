#include "platform/path_components.h"

#include <algorithm>

#include "platform/unicode.h"

namespace lwk {
namespace {

// In a verbatim path a forward slash is an ordinary character.
bool is_separator(char c, bool verbatim) { return c == '\\' || (!verbatim && c == '/'); }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of the component that starts at pos.
std::size_t component_end(std::string_view path, std::size_t pos, bool verbatim) {
  while (pos < path.size() && !is_separator(path[pos], verbatim)) ++pos;
  return pos;
}

struct Prefix {
  std::size_t length = 0;
  bool verbatim = false;
  // Every prefix but a plain drive letter implies a root.
  bool implies_root = false;
};

Prefix parse_prefix(std::string_view path) {
  if (path.starts_with("\\\\?\\")) {
    std::size_t end = 4;
    const std::string_view rest = path.substr(4);
    // Verbatim UNC, \\?\UNC\server\share: the server starts after the 8-character lead-in, and the
    // share follows when anything does.
    if (rest.size() >= 4 && (rest.substr(0, 3) == "UNC" || rest.substr(0, 3) == "unc") && rest[3] == '\\') {
      end = component_end(path, 8, true);  // server
      if (end < path.size()) end = component_end(path, end + 1, true);  // share
    } else if (rest.size() >= 2 && is_ascii_letter(rest[0]) && rest[1] == ':') {
      // \\?\C: ends at 6: the drive letter and colon after the 4-character lead-in.
      end = 6;
    } else {
      // Any other verbatim form keeps its first component as the prefix.
      end = component_end(path, 4, true);
    }
    return {end, true, true};
  }
  if (path.size() >= 2 && is_separator(path[0], false) && is_separator(path[1], false)) {
    if (path.size() >= 4 && path[2] == '.' && is_separator(path[3], false)) {
      return {component_end(path, 4, false), false, true};
    }
    std::size_t end = component_end(path, 2, false);  // server
    if (end < path.size()) end = component_end(path, end + 1, false);  // share
    return {end, false, true};
  }
  // A bare drive implies no root: C:a is relative to that drive's current folder.
  if (path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':') return {2, false, false};
  return {};
}

}  // namespace

std::vector<std::string> path_components(std::string_view path) {
  std::vector<std::string> out;
  const Prefix prefix = parse_prefix(path);
  std::size_t pos = prefix.length;
  if (prefix.length > 0) out.emplace_back(path.substr(0, prefix.length));
  bool rooted = prefix.implies_root;
  // A separator right after the prefix roots the path: C:\a gives "C:", "\", "a".
  if (pos < path.size() && is_separator(path[pos], prefix.verbatim)) rooted = true;
  if (rooted) out.emplace_back("\\");
  bool first = !rooted;
  while (pos < path.size()) {
    // Runs of separators are skipped, so a\\b gives "a", "b".
    if (is_separator(path[pos], prefix.verbatim)) {
      ++pos;
      continue;
    }
    const std::size_t end = component_end(path, pos, prefix.verbatim);
    const std::string_view name = path.substr(pos, end - pos);
    // "." is dropped except as the first component of an unrooted path: .\a\.\b gives ".", "a",
    // "b"; ".." is always kept.
    if (name != "." || first) out.emplace_back(name);
    first = false;
    pos = end;
  }
  return out;
}

std::vector<std::string> lowercase_components(std::string_view path) {
  std::vector<std::string> out = path_components(path);
  // The prefix and root are folded as well, so C:\A and c:\a compare equal.
  for (std::string& c : out) c = to_lower(c);
  return out;
}

bool starts_with_components(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  // Whole components must match, so C:\ab does not start with C:\a; an empty prefix matches every
  // path.
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace lwk
