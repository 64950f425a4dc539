#pragma once
// The client that the update check of this build talks through.

#include <memory>

#include "update/http_client.h"

namespace lwk {

// On Windows, WinHTTP with the proxy taken from the process environment at each
// request. The native build is a test harness without HTTP: its client fails every
// request.
std::shared_ptr<HttpClient> make_update_client();

}  // namespace lwk
