#pragma once
// An update worker started on its own thread with no first delay, announcing into a
// channel that the test reads.

#include <chrono>
#include <optional>

#include "update/update_worker.h"

namespace lwk::testing {

struct RunningWorker {
  Sender<CheckNow> check_now;
  Receiver<Release> announced;

  std::expected<Release, RecvError> next_release(std::chrono::seconds wait = std::chrono::seconds(10)) {
    return announced.recv_until(std::chrono::steady_clock::now() + wait);
  }
};

inline std::optional<RunningWorker> start_worker_now(std::shared_ptr<HttpClient> client, uint8_t language,
                                                     std::string base_address) {
  auto [check_now, receiver] = Channel<CheckNow>::create();
  auto [announce, announced] = Channel<Release>::create();
  const auto started = start_update_worker(UpdateWorker{
      .check_now = check_now_source(std::move(receiver)),
      .first_delay = std::chrono::milliseconds(0),
      .shared_language = std::make_shared<std::atomic<uint8_t>>(language),
      .announce = [announce = std::move(announce)](Release r) { (void)announce.send(std::move(r)); },
      .client = std::move(client),
      .base_address = std::move(base_address),
  });
  if (!started) return std::nullopt;
  return RunningWorker{std::move(check_now), std::move(announced)};
}

}  // namespace lwk::testing
