#include "update/release.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/json_depth.h"
#include "platform/json_numbers.h"

#include <set>
#include <vector>

namespace lwk {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kReleaseName = "struct Release";
constexpr std::string_view kChangelogName = "struct Changelog";

// Builds the document like the library's own reader, and also rejects a key repeated
// in the answer's object or in its changelog object: the library would silently keep
// the last one. Keys repeated inside skipped values are left alone.
//
// The answer comes from the network, so what it may cost is bounded: nesting deeper
// than kMaxJsonDepth ends the reading, the value of an unknown key is read without being
// kept, and no more values are kept than a release can hold. Memory then stays
// proportional to the body, whatever its shape.
class StrictReader {
 public:
  // A release keeps at most 7 values (the root, four fields and the changelog's two
  // texts); anything beyond is the wrong shape already.
  static constexpr std::size_t kMaxKeptValues = 32;

  explicit StrictReader(Json& root) : dom_(root, false) {}

  const std::string& error() const { return error_; }

  bool null() { return scalar([&] { return dom_.null(); }); }
  bool boolean(bool v) { return scalar([&] { return dom_.boolean(v); }); }
  bool number_integer(Json::number_integer_t v) {
    return scalar([&] { return dom_.number_integer(v); });
  }
  bool number_unsigned(Json::number_unsigned_t v) {
    return scalar([&] { return dom_.number_unsigned(v); });
  }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return scalar([&] { return dom_.number_float(v, s); });
  }
  bool string(Json::string_t& v) { return scalar([&] { return dom_.string(v); }); }
  bool binary(Json::binary_t& v) { return scalar([&] { return dom_.binary(v); }); }

  bool start_object(std::size_t n) {
    if (!open_container()) return false;
    if (skipping()) return true;
    const bool record = frames_.empty() || at_changelog_slot();
    if (!begin_value()) return false;
    frames_.push_back(Frame{.is_object = true,
                            .record = record ? (frames_.empty() ? kReleaseName : kChangelogName)
                                             : std::string_view{}});
    return dom_.start_object(n);
  }

  bool key(Json::string_t& k) {
    if (skipped_open_ > 0) return true;
    Frame& top = frames_.back();
    if (!top.record.empty() && !top.keys.insert(k).second) {
      error_ = fmt::format("duplicate field `{}` in {}", k, top.record);
      return false;
    }
    if (!top.record.empty() && !is_field(top.record, k)) {
      skip_next_ = true;
      return true;
    }
    top.last_key = k;
    return dom_.key(k);
  }

  bool end_object() {
    if (close_skipped()) return true;
    frames_.pop_back();
    return dom_.end_object();
  }

  bool start_array(std::size_t n) {
    if (!open_container()) return false;
    if (skipping()) return true;
    if (!begin_value()) return false;
    frames_.push_back(Frame{.is_object = false});
    return dom_.start_array(n);
  }

  bool end_array() {
    if (close_skipped()) return true;
    frames_.pop_back();
    return dom_.end_array();
  }

  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    error_ = e.what();
    return false;
  }

 private:
  struct Frame {
    bool is_object = false;
    std::string_view record;  // empty unless this object is one of our records
    std::set<std::string> keys;
    std::string last_key;
    std::size_t elements = 0;
  };

  static bool is_field(std::string_view record, std::string_view key) {
    if (record == kChangelogName) return key == "version" || key == "text";
    return key == "latestVersion" || key == "updateAvailable" || key == "changelog" ||
           key == "blogPageUrl";
  }

  // Whether the value about to begin is the root's changelog: its "changelog" key or
  // the third element of the root array.
  bool at_changelog_slot() const {
    if (frames_.size() != 1) return false;
    const Frame& root = frames_.front();
    return root.is_object ? root.last_key == "changelog" : root.elements == 2;
  }

  bool skipping() const { return skip_next_ || skipped_open_ > 0; }

  // A scalar is kept unless it is (or lies inside) the value of an unknown key.
  template <typename Keep>
  bool scalar(Keep keep) {
    if (skipping()) {
      if (skipped_open_ == 0) skip_next_ = false;
      return true;
    }
    return begin_value() && keep();
  }

  // Counts the nesting of kept and skipped values alike; a container inside a skipped
  // value only deepens the skip.
  bool open_container() {
    if (!json_depth_allowed(frames_.size() + skipped_open_)) {
      error_ = json_too_deep_text();
      return false;
    }
    if (skipping()) {
      skip_next_ = false;
      ++skipped_open_;
    }
    return true;
  }

  bool close_skipped() {
    if (skipped_open_ == 0) return false;
    --skipped_open_;
    return true;
  }

  bool begin_value() {
    if (++kept_values_ > kMaxKeptValues) {
      error_ = fmt::format("more than {} values where a release was expected", kMaxKeptValues);
      return false;
    }
    if (!frames_.empty() && !frames_.back().is_object) ++frames_.back().elements;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Frame> frames_;
  bool skip_next_ = false;        // the next value belongs to an unknown key
  std::size_t skipped_open_ = 0;  // containers open inside a skipped value
  std::size_t kept_values_ = 0;
  std::string error_;
};

Error wrong_type(std::string_view field, std::string_view expected, const Json& found,
                 std::string_view record) {
  return Error{fmt::format("invalid type: {}, expected {} for field `{}` in {}", found.type_name(),
                           expected, field, record)};
}

Error wrong_length(std::size_t found, std::size_t expected, std::string_view record) {
  return Error{fmt::format("invalid length {}, expected an array of {} values for {}", found,
                           expected, record)};
}

std::expected<std::string, Error> read_text(const Json& v, std::string_view field,
                                            std::string_view record) {
  if (!v.is_string()) return std::unexpected(wrong_type(field, "a string", v, record));
  return v.get<std::string>();
}

std::expected<bool, Error> read_bool(const Json& v, std::string_view field, std::string_view record) {
  if (!v.is_boolean()) return std::unexpected(wrong_type(field, "a boolean", v, record));
  return v.get<bool>();
}

std::expected<std::optional<std::string>, Error> read_optional_text(const Json& v,
                                                                    std::string_view field,
                                                                    std::string_view record) {
  if (v.is_null()) return std::optional<std::string>{};
  return read_text(v, field, record);
}

// The four (or two) values of a record in field order, from either of its forms.
// Absent optional object keys come back as null; absent required ones are an error.
std::expected<std::vector<Json>, Error> record_values(const Json& v,
                                                      std::initializer_list<std::string_view> fields,
                                                      std::size_t required,
                                                      std::string_view record) {
  std::vector<Json> values;
  if (v.is_array()) {
    if (v.size() != fields.size()) return std::unexpected(wrong_length(v.size(), fields.size(), record));
    for (const Json& element : v) values.push_back(element);
    return values;
  }
  if (!v.is_object()) {
    return std::unexpected(
        Error{fmt::format("invalid type: {}, expected {}", v.type_name(), record)});
  }
  std::size_t index = 0;
  for (std::string_view field : fields) {
    const auto it = v.find(field);
    if (it != v.end()) {
      values.push_back(*it);
    } else if (index < required) {
      return std::unexpected(Error{fmt::format("missing field `{}` in {}", field, record)});
    } else {
      values.push_back(nullptr);
    }
    ++index;
  }
  return values;
}

std::expected<std::optional<Changelog>, Error> read_changelog(const Json& v) {
  if (v.is_null()) return std::optional<Changelog>{};
  auto values = record_values(v, {"version", "text"}, 2, kChangelogName);
  if (!values) return std::unexpected(values.error());
  auto version = read_text((*values)[0], "version", kChangelogName);
  if (!version) return std::unexpected(version.error());
  auto text = read_text((*values)[1], "text", kChangelogName);
  if (!text) return std::unexpected(text.error());
  return Changelog{std::move(*version), std::move(*text)};
}

}  // namespace

std::expected<Release, Error> parse_release(std::string_view text) {
  const auto saturated = with_saturated_numbers(text);
  if (saturated) text = *saturated;
  Json root;
  StrictReader reader(root);
  if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
    return std::unexpected(Error{reader.error()});
  }

  auto values = record_values(
      root, {"latestVersion", "updateAvailable", "changelog", "blogPageUrl"}, 2, kReleaseName);
  if (!values) return std::unexpected(values.error());
  auto latest = read_text((*values)[0], "latestVersion", kReleaseName);
  if (!latest) return std::unexpected(latest.error());
  auto available = read_bool((*values)[1], "updateAvailable", kReleaseName);
  if (!available) return std::unexpected(available.error());
  auto changelog = read_changelog((*values)[2]);
  if (!changelog) return std::unexpected(changelog.error());
  auto page = read_optional_text((*values)[3], "blogPageUrl", kReleaseName);
  if (!page) return std::unexpected(page.error());

  return Release{std::move(*latest), *available, std::move(*changelog), std::move(*page)};
}

}  // namespace lwk
