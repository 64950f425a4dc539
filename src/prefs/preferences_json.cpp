/*
 * Converts preferences between JSON text and the Preferences value. Parsing refuses a second
 * byte-order mark, then parses with a callback that rejects repeated keys and deep nesting, then
 * maps the tree onto a default Preferences field by field. The internal readers throw ReadFailure
 * at the first problem, and only the public entry points turn it into an Error. Writing builds an
 * insertion-ordered object and dumps it strictly, so invalid UTF-8 becomes an Error instead of
 * being replaced.
 */
#include "prefs/preferences_json.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "platform/json_depth.h"
#include "platform/json_numbers.h"
#include "platform/unicode.h"

namespace lwk {
namespace {

using nlohmann::json;

// Record names used in error texts, e.g. "invalid length 3, expected struct Schedule with 4
// elements".
constexpr std::string_view kPreferencesRecord = "struct Preferences";
constexpr std::string_view kScheduleRecord = "struct Schedule";

// Reading stops at the first problem; the parse entry point turns this into an Error.
struct ReadFailure {
  std::string text;
};

// Names the offending value for error texts, so a string where a boolean belongs reads as "invalid
// type: string \"true\", expected a boolean"; containers are named only by kind.
std::string describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return fmt::format("boolean `{}`", value.get<bool>());
    case json::value_t::number_integer:
      return fmt::format("integer `{}`", value.get<int64_t>());
    case json::value_t::number_unsigned:
      return fmt::format("integer `{}`", value.get<uint64_t>());
    case json::value_t::number_float:
      return fmt::format("floating point `{}`", value.get<double>());
    case json::value_t::string:
      return fmt::format("string {}", value.dump());
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

[[noreturn]] void fail_type(const json& value, std::string_view expected) {
  throw ReadFailure{fmt::format("invalid type: {}, expected {}", describe(value), expected)};
}

bool read_bool(const json& value) {
  if (!value.is_boolean()) fail_type(value, "a boolean");
  return value.get<bool>();
}

uint16_t read_u16(const json& value) {
  // Floating-point numbers fail here even when whole, such as 5.0.
  if (!value.is_number_integer()) fail_type(value, "u16");
  // Unsigned and signed storage are checked separately: 70000 fails as too large, -1 as negative,
  // and 65535 passes.
  if (value.is_number_unsigned() ? value.get<uint64_t>() > 65535
                                 : (value.get<int64_t>() < 0 || value.get<int64_t>() > 65535)) {
    throw ReadFailure{fmt::format("invalid value: {}, expected u16", describe(value))};
  }
  return static_cast<uint16_t>(value.get<int64_t>());
}

std::optional<std::string> read_version(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) fail_type(value, "a string");
  return value.get<std::string>();
}

std::array<bool, 7> read_days(const json& value) {
  if (!value.is_array()) fail_type(value, "an array of length 7");
  // The length is checked before any element is read, so [true] fails on its length alone.
  if (value.size() != 7) throw ReadFailure{fmt::format("invalid length {}, expected an array of length 7", value.size())};
  std::array<bool, 7> days{};
  for (size_t i = 0; i < days.size(); ++i) days[i] = read_bool(value[i]);
  return days;
}

std::optional<Schedule> read_schedule_or_throw(const json& value) {
  if (value.is_null()) return std::nullopt;
  Schedule schedule;
  // The array form is positional, [enabled, days, start, end]; the object form below needs all
  // four keys and ignores any others.
  if (value.is_array()) {
    if (value.size() != 4) {
      throw ReadFailure{fmt::format("invalid length {}, expected {} with 4 elements", value.size(), kScheduleRecord)};
    }
    schedule.enabled = read_bool(value[0]);
    schedule.days = read_days(value[1]);
    schedule.start = read_u16(value[2]);
    schedule.end = read_u16(value[3]);
    return schedule;
  }
  if (!value.is_object()) fail_type(value, kScheduleRecord);
  // Looks a key up without inserting it; an absent key fails with "missing field `Start` in struct
  // Schedule".
  const auto field = [&](const char* key) -> const json& {
    const auto it = value.find(key);
    if (it == value.end()) throw ReadFailure{fmt::format("missing field `{}` in {}", key, kScheduleRecord)};
    return *it;
  };
  schedule.enabled = read_bool(field("Enabled"));
  schedule.days = read_days(field("Days"));
  schedule.start = read_u16(field("Start"));
  schedule.end = read_u16(field("End"));
  return schedule;
}

// A string trimmed of Unicode white space and lower-cased in ASCII only.
std::optional<std::string> folded_string(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  // Leading pass: skips white space from the front until a non-blank byte or the end.
  size_t begin = 0;
  while (begin < s.size()) {
    const size_t blank = white_space_length(s, begin);
    if (blank == 0) break;
    begin += blank;
  }
  // Trailing pass: end stays one past the last non-blank byte seen, so "  Fr \t" keeps "Fr" and an
  // all-blank string yields an empty one.
  size_t end = begin;
  for (size_t i = begin; i < s.size();) {
    const size_t blank = white_space_length(s, i);
    if (blank > 0) {
      i += blank;
    } else {
      end = ++i;
    }
  }
  std::string out = s.substr(begin, end - begin);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The JSON reader keeps the last of two equal keys; a repeated key must be an error
// instead, so the parse callback remembers the keys of every open object. It also
// stops the reading at the nesting limit, before the deep levels cost their memory.
json parse_strictly(std::string_view text) {
  // One key set per currently open object; nested objects push and pop their own set, so the same
  // key in sibling or nested objects is allowed.
  std::vector<std::set<std::string>> open_objects;
  const json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::array_start:
      case json::parse_event_t::object_start:
        // Arrays and objects both count toward the depth limit, checked as each one opens.
        if (!json_depth_allowed(static_cast<std::size_t>(depth))) throw ReadFailure{json_too_deep_text()};
        if (event == json::parse_event_t::object_start) open_objects.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case json::parse_event_t::key:
        // insert reports false when the key is already in the innermost set: {"a":1,"a":2} fails
        // with "duplicate field `a`".
        if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second) {
          throw ReadFailure{fmt::format("duplicate field `{}`", parsed.get<std::string>())};
        }
        break;
      default:
        break;
    }
    return true;
  };
  // A ReadFailure thrown by the callback is not a json::exception, so it passes this catch
  // untouched; only the library's own syntax errors are rewrapped here.
  try {
    return json::parse(text, check);
  } catch (const json::exception& e) {
    throw ReadFailure{e.what()};
  }
}

Preferences read_preferences(const json& root) {
  Preferences prefs;
  // The array form lists fields in declaration order and may stop early: [false, 2] sets those two
  // and leaves the rest at their defaults, while seven or more elements fail.
  if (root.is_array()) {
    if (root.size() > 6) {
      throw ReadFailure{fmt::format("invalid length {}, expected {} with at most 6 elements", root.size(),
                                    kPreferencesRecord)};
    }
    const size_t n = root.size();
    if (n > 0) prefs.is_active = read_bool(root[0]);
    if (n > 1) prefs.each_minutes_moving = read_interval_lenient(root[1]);
    if (n > 2) prefs.last_notified_update_version = read_version(root[2]);
    if (n > 3) prefs.schedule = read_schedule_or_throw(root[3]);
    if (n > 4) prefs.language = read_language_lenient(root[4]);
    if (n > 5) prefs.theme = read_theme_lenient(root[5]);
    return prefs;
  }
  if (!root.is_object()) fail_type(root, kPreferencesRecord);
  // Unknown keys are skipped and missing ones keep their defaults; a duplicate key never reaches
  // here because parse_strictly rejected it.
  for (const auto& [key, value] : root.items()) {
    if (key == "IsActive") {
      prefs.is_active = read_bool(value);
    } else if (key == "EachMinutesMoving") {
      prefs.each_minutes_moving = read_interval_lenient(value);
    } else if (key == "LastNotifiedUpdateVersion") {
      prefs.last_notified_update_version = read_version(value);
    } else if (key == "Schedule") {
      prefs.schedule = read_schedule_or_throw(value);
    } else if (key == "Language") {
      prefs.language = read_language_lenient(value);
    } else if (key == "Theme") {
      prefs.theme = read_theme_lenient(value);
    }
  }
  return prefs;
}

// Each function writes one of exactly two codes, and both read back through read_language_lenient
// or read_theme_lenient.
const char* language_code(Language language) { return language == Language::French ? "fr" : "en"; }
const char* theme_code(Theme theme) { return theme == Theme::Graphite ? "graphite" : "pearl"; }

}  // namespace

// Every numeric storage kind is first brought to a signed 64-bit minute count, then clamped to
// 1..4 with 3 for non-positive values: 2.5 rounds to 3, 3.6 to 4, 1e30 saturates and gives 4,
// while -7 and 0 give 3.
uint8_t read_interval_lenient(const json& value) {
  int64_t minutes = 0;
  // An unsigned value above the int64_t range saturates instead of wrapping, so it still clamps to
  // 4.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    minutes = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                             : static_cast<int64_t>(u);
  } else if (value.is_number_integer()) {
    minutes = value.get<int64_t>();
  } else if (value.is_number_float()) {
    const double rounded = std::round(value.get<double>());
    // 2^63 is exactly representable; anything at or past it saturates.
    if (rounded >= 9223372036854775808.0) {
      minutes = std::numeric_limits<int64_t>::max();
    } else if (rounded < -9223372036854775808.0) {
      minutes = std::numeric_limits<int64_t>::min();
    } else {
      minutes = static_cast<int64_t>(rounded);
    }
  } else {
    return 3;
  }
  if (minutes <= 0) return 3;
  if (minutes >= 4) return 4;
  return static_cast<uint8_t>(minutes);
}

// Absent and unrecognised values both give nullopt, since an empty optional never equals a string:
// " FR " gives French, "de" gives nothing.
std::optional<Language> read_language_lenient(const json& value) {
  const auto s = folded_string(value);
  if (s == "en") return Language::English;
  if (s == "fr") return Language::French;
  return std::nullopt;
}

std::optional<Theme> read_theme_lenient(const json& value) {
  const auto s = folded_string(value);
  if (s == "pearl") return Theme::Pearl;
  if (s == "graphite") return Theme::Graphite;
  return std::nullopt;
}

std::expected<std::optional<Schedule>, Error> read_schedule(const json& value) {
  try {
    return read_schedule_or_throw(value);
  } catch (const ReadFailure& f) {
    return std::unexpected(Error{f.text});
  }
}

std::expected<Preferences, Error> parse_preferences(std::string_view text) {
  // The JSON reader would skip a byte-order mark of its own; the caller already took
  // off the one that is allowed.
  if (text.starts_with("\xEF\xBB\xBF")) return std::unexpected(Error{"expected value at line 1 column 1"});
  try {
    // When with_saturated_numbers returns rewritten text, that text is parsed instead of the
    // original.
    const auto saturated = with_saturated_numbers(text);
    return read_preferences(parse_strictly(saturated ? *saturated : text));
  } catch (const ReadFailure& f) {
    return std::unexpected(Error{f.text});
  }
}

// ordered_json keeps insertion order, so keys are written in the order set here; the version is
// always written, as null when absent, while an absent schedule, language or theme leaves its key
// out.
std::expected<std::string, Error> render_preferences(const Preferences& prefs) {
  nlohmann::ordered_json out;
  out["IsActive"] = prefs.is_active;
  out["EachMinutesMoving"] = prefs.each_minutes_moving;
  out["LastNotifiedUpdateVersion"] =
      prefs.last_notified_update_version ? nlohmann::ordered_json(*prefs.last_notified_update_version) : nullptr;
  if (prefs.schedule) {
    nlohmann::ordered_json schedule;
    schedule["Enabled"] = prefs.schedule->enabled;
    schedule["Days"] = prefs.schedule->days;
    schedule["Start"] = prefs.schedule->start;
    schedule["End"] = prefs.schedule->end;
    out["Schedule"] = std::move(schedule);
  }
  if (prefs.language) out["Language"] = language_code(*prefs.language);
  if (prefs.theme) out["Theme"] = theme_code(*prefs.theme);
  try {
    // Two-space indentation; the strict handler throws on a string that is not valid UTF-8, and
    // that throw becomes the returned Error.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::ordered_json::exception& e) {
    return std::unexpected(Error{e.what()});
  }
}

}  // namespace lwk
