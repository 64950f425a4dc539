#pragma once
// An environment of the test's own making, for the proxy choice.

#include <map>
#include <string>

#include "update/proxy_config.h"

namespace lwk::testing {

inline EnvLookup env_of(std::map<std::string, std::string, std::less<>> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace lwk::testing
