#pragma once
// The JSON library follows any depth of nesting, and every level costs memory while a
// document is built: a few megabytes of "[" cost gigabytes. The readers of what comes
// from outside (the preferences file, the update answer) refuse to go deeper than
// this; nothing they read legitimately comes near it.

#include <cstddef>
#include <string>

#include <fmt/format.h>

namespace lwk {

inline constexpr std::size_t kMaxJsonDepth = 128;

// Whether a container may open inside `open` containers.
constexpr bool json_depth_allowed(std::size_t open) { return open < kMaxJsonDepth; }

inline std::string json_too_deep_text() { return fmt::format("nesting deeper than {} levels", kMaxJsonDepth); }

}  // namespace lwk
