#include "platform/system_paths.h"
#include "platform/volatile_place.h"

namespace lwk {
namespace {

bool rules_hold(const std::filesystem::path& exe, const std::filesystem::path& temp,
                const std::optional<std::filesystem::path>& profile) {
  const std::string profile_text = profile ? display_text(*profile) : std::string();
  return is_volatile_place(display_text(exe), display_text(temp),
                           profile ? std::optional<std::string_view>(profile_text) : std::nullopt);
}

std::filesystem::path canonical_or_given(const std::filesystem::path& path) {
  auto canonical = canonical_path(path);
  return canonical ? *canonical : path;
}

}  // namespace

bool is_volatile_place(const std::filesystem::path& exe, const std::filesystem::path& temp) {
  return rules_hold(exe, temp, profile_folder());
}

bool is_volatile_place_any(const std::filesystem::path& exe, const std::filesystem::path& temp) {
  const std::optional<std::filesystem::path> profile = profile_folder();
  if (rules_hold(exe, temp, profile)) return true;
  // The profile goes through the same canonicalisation, so that its exception
  // compares paths of one form.
  std::optional<std::filesystem::path> canonical_profile;
  if (profile) canonical_profile = canonical_or_given(*profile);
  return rules_hold(canonical_or_given(exe), canonical_or_given(temp), canonical_profile);
}

}  // namespace lwk
