#pragma once
// The text of preferences.json: the exact form that is written, and the reader that
// turns whatever is on disk into a usable record. Reading is lenient where a wrong
// value has an obvious fallback (interval, language, theme) and strict elsewhere.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "prefs/preferences.h"

namespace lwk {

// The whole file text: UTF-8, no byte-order mark. Fails only on text that cannot be
// written as JSON (a version that is not valid UTF-8).
std::expected<std::string, Error> render_preferences(const Preferences& prefs);

// The file text after its optional byte-order mark. The whole text must be one
// object (or array in field order) with only white space after it; a repeated key is
// an error.
std::expected<Preferences, Error> parse_preferences(std::string_view text);

// Any number, rounded half away from zero: <= 0 gives 3, >= 4 gives 4; any other
// value gives 3.
uint8_t read_interval_lenient(const nlohmann::json& value);
// A string, trimmed and compared without regard to ASCII case; anything else is absent.
std::optional<Language> read_language_lenient(const nlohmann::json& value);
std::optional<Theme> read_theme_lenient(const nlohmann::json& value);
// null for absent, or an object with all of Enabled, Days, Start, End (or an array of
// those four).
std::expected<std::optional<Schedule>, Error> read_schedule(const nlohmann::json& value);

}  // namespace lwk
