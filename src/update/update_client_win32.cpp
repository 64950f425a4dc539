/*
 * Supplies the Windows client: WinHTTP, with proxy variables read from the process environment.
 */
#include "update/update_client.h"
#include "update/winhttp_client_win32.h"

namespace lwk {

std::shared_ptr<HttpClient> make_update_client() {
  return make_winhttp_client(process_environment());
}

}  // namespace lwk
