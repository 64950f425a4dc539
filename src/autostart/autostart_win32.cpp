/*
 * Ties the start-up value in the registry to the settings switch and to the repair run at every
 * start. set_autostart either deletes the value or writes one for the running executable, and it
 * refuses a copy that runs from a volatile place. repair_run_value reads only a plain-string entry
 * and parses it. It rewrites the entry when the entry no longer names this executable with
 * --hidden. run_value_present reads a value of any type, so an entry of another type still counts
 * as existing.
 */
#include "autostart/autostart.h"

#include "autostart/run_entry.h"
#include "autostart/run_value.h"
#include "log/log.h"
#include "platform/path_components.h"
#include "platform/system_paths.h"
#include "platform/text_win32.h"
#include "platform/volatile_place.h"

namespace lwk {
namespace {

constexpr uint32_t kMoreData = 234;  // ERROR_MORE_DATA

// When the temp folder cannot be found, an empty path is passed in its place and the
// volatile-place check still runs.
bool runs_from_volatile_place(const std::filesystem::path& exe) {
  const auto temp = temp_folder();
  return is_volatile_place_any(exe, temp ? *temp : std::filesystem::path());
}

}  // namespace

bool run_value_present() {
  const auto text = read_run_value(kRunValueAnyType);
  // An entry too long for the read buffer fails with ERROR_MORE_DATA yet exists, so that error
  // also counts as present; any other error, such as a missing value, counts as absent.
  return text.has_value() || text.error() == kMoreData;
}

void repair_run_value() {
  const auto text = read_run_value(kRunValueStringOnly);
  if (!text) return;
  const auto exe = current_exe_path();
  if (!exe) return;
  const StoredRunEntry stored = parse_run_value(*text);
  // A copy in a volatile place leaves an existing entry as it is, rather than pointing it at
  // itself.
  if (runs_from_volatile_place(*exe)) return;

  // The stored path is first compared component by component with this executable. Only when that
  // differs are both canonicalised and compared again, so a path written in another form for the
  // same file still counts as current.
  const bool current = run_entry_is_current(stored, display_text(*exe), [&](std::string_view stored_path) {
    const auto a = canonical_path(std::filesystem::path(to_wide(stored_path)));
    const auto b = canonical_path(*exe);
    return a && b && path_components(display_text(*a)) == path_components(display_text(*b));
  });
  if (current) return;
  if (auto written = write_run_value(*exe); !written) {
    log::warn("Lullwick::autostart::imp", "start-up entry not repaired: {}", written.error().text);
  }
}

std::optional<std::string> set_autostart(bool on) {
  if (!on) {
    if (auto deleted = delete_run_value(); !deleted) return deleted.error().text;
    return std::nullopt;
  }
  const auto exe = current_exe_path();
  if (!exe) return "current executable: " + exe.error().text;
  if (runs_from_volatile_place(*exe)) {
    log::warn("Lullwick::autostart", "start-up entry refused: {} runs from a volatile place", display_text(*exe));
    return "volatile-place";
  }
  if (auto written = write_run_value(*exe); !written) return written.error().text;
  return std::nullopt;
}

}  // namespace lwk
