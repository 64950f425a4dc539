#pragma once
// What the App makes of an announced release: the notice the window and the tray show,
// and the one test that an address from the network must pass before the link opener,
// which starts whatever it is given, may see it.

#include <optional>
#include <string>
#include <string_view>

#include "ui/view_model.h"
#include "update/release.h"
#include "update/service_address.h"

namespace lwk {

// The normalised address when it is an https URL without credentials or port whose
// host is the maker's domain or one of its subdomains, spelt in letters, digits, "-"
// and "."; nothing otherwise.
std::optional<std::string> accepted_release_page(std::string_view address, std::string_view maker_domain = kMakerDomain);

// Nothing unless the release says a newer version exists and names it. The changelog is
// kept only when it belongs to that version, the page only when it passes the test.
std::optional<UpdateNotice> update_notice_from(const Release& release, std::string_view maker_domain = kMakerDomain);

}  // namespace lwk
