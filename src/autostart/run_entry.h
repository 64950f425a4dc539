#pragma once
// The start-up entry's text and how the repair at every start reads it. The entry is
// "\"<exe>\" --hidden"; the repair keeps one that still names the running executable
// with --hidden, and rewrites any other.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lwk {

// The data written for an executable path: the quoted path, a space, --hidden.
std::string run_value_data(std::string_view exe_path);

struct StoredRunEntry {
  // The quoted path at the start, absent without quotes, closing quote or content.
  std::optional<std::string> path;
  // Whether some word after the path (or of the whole text, when unquoted) is --hidden.
  bool has_hidden = false;

  bool operator==(const StoredRunEntry&) const = default;
};

StoredRunEntry parse_run_value(std::string_view text);

// Whether the repair leaves the entry alone. Paths compare component by component with
// letter case significant; when they differ, same_file tells whether both
// canonicalise to one path (and is not asked otherwise).
bool run_entry_is_current(const StoredRunEntry& stored, std::string_view exe_path,
                          const std::function<bool(std::string_view stored_path)>& same_file);

// "{function}: {operating-system error text}".
std::string registry_error_text(std::string_view function, uint32_t code);

}  // namespace lwk
