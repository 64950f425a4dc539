#include "platform/volatile_place.h"

#include <string>
#include <vector>

#include "platform/path_components.h"

namespace lwk {
namespace {

using Components = std::vector<std::string>;

bool is_prefix(const std::string& s) { return (s.size() == 2 && s[1] == ':') || s.starts_with("\\\\"); }

// More than a drive, a share or a root.
bool has_named_component(const Components& c) {
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] != "\\" && !(i == 0 && is_prefix(c[i]))) return true;
  }
  return false;
}

bool is_build_config(const std::string& s) { return s == "debug" || s == "release"; }

}  // namespace

bool is_volatile_place(std::string_view exe, std::string_view temp, std::optional<std::string_view> profile) {
  const Components e = lowercase_components(exe);
  const Components t = lowercase_components(temp);

  // A temporary folder that is the profile folder or above it would make every
  // program the user installed count as volatile.
  if (has_named_component(t) && starts_with_components(e, t)) {
    if (!profile || !starts_with_components(lowercase_components(*profile), t)) return true;
  }

  if (e.size() >= 4 && e[0] == "\\" && e[1] == "volumes" && e[3].ends_with(".app")) return true;

  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i] == "apptranslocation") return true;
    if (e[i] != "target") continue;
    if ((i + 1 < e.size() && is_build_config(e[i + 1])) || (i + 2 < e.size() && is_build_config(e[i + 2]))) {
      return true;
    }
  }
  return false;
}

}  // namespace lwk
