#pragma once
// The daily update check on its own thread, "lwk-update". It waits, checks, and
// announces a release that the service says is newer; a failed check is only retried
// later, never logged or shown. It ends at its first wait after the last sender of
// check-now requests is gone.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "platform/channel.h"
#include "platform/error.h"
#include "update/http_client.h"
#include "update/release.h"
#include "update/service_address.h"

namespace lwk {

inline constexpr std::chrono::seconds kFirstUpdateDelay{45};

// What wakes the worker, and the clock its waits are measured on. In the program it
// is the check-now channel's receiving end on the monotonic clock; tests drive a
// simulated clock.
class CheckNowSource {
 public:
  enum class Wake { Deadline, CheckNow, Closed };
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~CheckNowSource() = default;
  virtual TimePoint now() = 0;
  // Waits until a request arrives, the deadline passes or the senders are gone.
  virtual Wake wait_until(TimePoint deadline) = 0;
  // Takes one request that is already waiting, without blocking.
  virtual bool take_waiting() = 0;
};

// The empty message that asks for a check now.
struct CheckNow {};

// The program's source: the channel's receiving end, on the monotonic clock.
std::unique_ptr<CheckNowSource> check_now_source(Receiver<CheckNow> receiver);

struct UpdateWorker {
  std::unique_ptr<CheckNowSource> check_now;
  std::chrono::nanoseconds first_delay = kFirstUpdateDelay;
  // The App's current Language, read at every check.
  std::shared_ptr<const std::atomic<uint8_t>> shared_language;
  // Receives every release that the service announces as available.
  std::function<void(Release)> announce;
  std::shared_ptr<HttpClient> client;
  std::string base_address{kUpdateServiceBase};
};

void update_worker_main(UpdateWorker worker);

// Runs update_worker_main on the thread "lwk-update", which nobody waits for: it ends
// by itself once the senders are gone, or is abandoned at exit.
std::expected<void, Error> start_update_worker(UpdateWorker worker);

}  // namespace lwk
