#pragma once
// The update service's answer to a check: whether a newer version exists and what to
// show about it. The worker reads it; the App derives its announcement from it.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace lwk {

struct Changelog {
  std::string version;
  std::string text;

  bool operator==(const Changelog&) const = default;
};

struct Release {
  std::string latest_version;
  bool update_available = false;
  std::optional<Changelog> changelog;
  std::optional<std::string> blog_page_url;

  bool operator==(const Release&) const = default;
};

// Reads the answer's body: one JSON object (keys "latestVersion", "updateAvailable",
// "changelog", "blogPageUrl"; unknown keys skipped, a repeated key rejected) or an
// array of the four values in that order. A changelog is null, an object with
// "version" and "text", or an array of those two.
std::expected<Release, Error> parse_release(std::string_view text);

}  // namespace lwk
