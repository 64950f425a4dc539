#pragma once
// The maker's domain, website and update service, fixed at build time (CMake cache
// variables LWK_MAKER_DOMAIN, LWK_WEBSITE_URL and LWK_UPDATE_BASE_URL).

#include <string_view>

#if !defined(LWK_MAKER_DOMAIN) || !defined(LWK_WEBSITE_URL) || !defined(LWK_UPDATE_BASE_URL)
#error "the maker's addresses come from the build: LWK_MAKER_DOMAIN, LWK_WEBSITE_URL, LWK_UPDATE_BASE_URL"
#endif

namespace lwk {

inline constexpr std::string_view kMakerDomain = LWK_MAKER_DOMAIN;
inline constexpr std::string_view kWebsiteUrl = LWK_WEBSITE_URL;
inline constexpr std::string_view kUpdateServiceBase = LWK_UPDATE_BASE_URL;

}  // namespace lwk
