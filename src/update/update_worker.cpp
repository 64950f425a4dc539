#include "update/update_worker.h"

#include "platform/unicode.h"
#include "update/update_check.h"

namespace lwk {

void update_worker_main(UpdateWorker worker) {
  auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(worker.first_delay);
  for (;;) {
    const auto deadline = worker.check_now->now() + delay;
    switch (worker.check_now->wait_until(deadline)) {
      case CheckNowSource::Wake::Closed:
        return;
      case CheckNowSource::Wake::CheckNow:
        // Any number of requests that piled up lead to one check.
        while (worker.check_now->take_waiting()) {
        }
        break;
      case CheckNowSource::Wake::Deadline:
        break;
    }

    const uint8_t language = worker.shared_language->load(std::memory_order_relaxed);
    CheckOutcome outcome =
        run_update_check(*worker.client, update_check_url(worker.base_address, language));
    delay = delay_after(outcome);
    if (auto* release = std::get_if<Release>(&outcome);
        release != nullptr && release->update_available && !trim_white_space(release->latest_version).empty()) {
      worker.announce(std::move(*release));
    }
  }
}

}  // namespace lwk
