/*
 * Vets release page addresses and builds the update notice from a release. The version and
 * changelog are trimmed of white space, the changelog is kept only for the same version, and the
 * page only when accepted_release_page returns it.
 */
#include "app/release_page.h"

#include <algorithm>
#include <variant>

#include "app/url.h"
#include "platform/unicode.h"

namespace lwk {

std::optional<std::string> accepted_release_page(std::string_view address, std::string_view maker_domain) {
  const auto url = parse_url(address);
  // Credentials or a kept port refuse the address; a default port such as ":443" is dropped by the
  // parser, so it passes.
  if (!url || url->scheme != "https" || !url->username.empty() || !url->password.empty() || url->port) {
    return std::nullopt;
  }
  const auto* domain = url->host ? std::get_if<UrlHost::Domain>(&url->host->value) : nullptr;
  if (domain == nullptr) return std::nullopt;
  const std::string& host = domain->name;
  // For https, parse_url has already lowercased the domain, so uppercase letters never reach this
  // test.
  const bool plain = std::ranges::all_of(host, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
  if (!plain) return std::nullopt;
  const bool on_domain =
      host == maker_domain ||
      (host.size() > maker_domain.size() && host.ends_with(maker_domain) &&
       host[host.size() - maker_domain.size() - 1] == '.');
  if (!on_domain) return std::nullopt;
  return url->href();
}

std::optional<UpdateNotice> update_notice_from(const Release& release, std::string_view maker_domain) {
  const std::string_view version = trim_white_space(release.latest_version);
  if (!release.update_available || version.empty()) return std::nullopt;
  UpdateNotice notice{.version = std::string(version)};
  // A changelog for another version is dropped rather than shown with this one.
  if (release.changelog && trim_white_space(release.changelog->version) == version) {
    const std::string_view text = trim_white_space(release.changelog->text);
    if (!text.empty()) notice.changelog = std::string(text);
  }
  if (release.blog_page_url) {
    // A page that fails the test leaves page_url empty; the notice is still returned.
    notice.page_url = accepted_release_page(trim_white_space(*release.blog_page_url), maker_domain);
  }
  return notice;
}

}  // namespace lwk
