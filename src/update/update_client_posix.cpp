/*
 * Supplies the native build's client, which fails every request, so each check there ends as an
 * UpdateError.
 */
#include "update/update_client.h"

namespace lwk {
namespace {

class NoHttpClient final : public HttpClient {
 public:
  std::expected<std::unique_ptr<HttpResponse>, HttpError> get(const std::string& url) override {
    return std::unexpected(HttpError{"the native build has no HTTP client (" + url + ")"});
  }
};

}  // namespace

std::shared_ptr<HttpClient> make_update_client() { return std::make_shared<NoHttpClient>(); }

}  // namespace lwk
