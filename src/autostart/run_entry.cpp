/*
 * Builds and reads the text of the start-up entry. parse_run_value splits off a leading quoted
 * path and then looks for --hidden among the words after it. has_word splits text into words on
 * any run of characters that white_space_length reports as white space. run_entry_is_current needs
 * both a path and --hidden before it compares any paths.
 */
#include "autostart/run_entry.h"

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/path_components.h"
#include "platform/unicode.h"

namespace lwk {
namespace {

std::size_t skip_white_space(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    const std::size_t n = white_space_length(text, pos);
    if (n == 0) break;
    pos += n;
  }
  return pos;
}

// Each maximal run of non-white-space is compared whole, so "--hidden=1" or "x--hidden" do not
// match; empty or all-white text gives false.
bool has_word(std::string_view text, std::string_view word) {
  std::size_t pos = skip_white_space(text, 0);
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && white_space_length(text, end) == 0) ++end;
    if (text.substr(pos, end - pos) == word) return true;
    pos = skip_white_space(text, end);
  }
  return false;
}

}  // namespace

std::string run_value_data(std::string_view exe_path) { return fmt::format("\"{}\" {}", exe_path, "--hidden"); }

StoredRunEntry parse_run_value(std::string_view text) {
  const std::string_view rest = text.substr(skip_white_space(text, 0));
  StoredRunEntry entry;
  // Without a leading quote no path is taken, but the whole text is still searched: C:\app.exe
  // --hidden gives no path and has_hidden true.
  if (!rest.starts_with('"')) {
    entry.has_hidden = has_word(rest, "--hidden");
    return entry;
  }
  const std::size_t close = rest.find('"', 1);
  // An unclosed quote yields neither a path nor the flag, even when --hidden follows.
  if (close == std::string_view::npos) return entry;
  // Empty quotes ("") leave the path absent while the words after them are still read.
  if (close > 1) entry.path = std::string(rest.substr(1, close - 1));
  entry.has_hidden = has_word(rest.substr(close + 1), "--hidden");
  return entry;
}

bool run_entry_is_current(const StoredRunEntry& stored, std::string_view exe_path,
                          const std::function<bool(std::string_view stored_path)>& same_file) {
  // An entry lacking --hidden or a readable path is never current, so the repair always rewrites
  // it.
  if (!stored.has_hidden || !stored.path) return false;
  return path_components(*stored.path) == path_components(exe_path) || same_file(*stored.path);
}

std::string registry_error_text(std::string_view function, uint32_t code) {
  return fmt::format("{}: {}", function, os_error_text(code));
}

}  // namespace lwk
