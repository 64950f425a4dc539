/*
 * Adapts the check-now channel to CheckNowSource and runs the worker's loop: wait for the deadline
 * or a request, drain piled-up requests, check, set the next delay from the outcome, and announce
 * a release marked available. The loop returns only when the wait reports Closed;
 * start_update_worker runs it on a detached thread.
 */
#include "update/update_worker.h"

#include <thread>

#include "log/panic_hook.h"
#include "platform/thread_name.h"
#include "platform/unicode.h"
#include "update/update_check.h"

namespace lwk {
namespace {

class ChannelCheckNow final : public CheckNowSource {
 public:
  explicit ChannelCheckNow(Receiver<CheckNow> receiver) : receiver_(std::move(receiver)) {}

  TimePoint now() override { return std::chrono::steady_clock::now(); }

  Wake wait_until(TimePoint deadline) override {
    const auto received = receiver_.recv_until(deadline);
    if (received) return Wake::CheckNow;
    // A disconnected channel ends the worker; any other receive failure is taken as the deadline
    // passing.
    return received.error() == RecvError::Disconnected ? Wake::Closed : Wake::Deadline;
  }

  // Returns true only when a message was already waiting, which lets the loop drain the queue.
  bool take_waiting() override { return receiver_.try_recv().has_value(); }

 private:
  Receiver<CheckNow> receiver_;
};

}  // namespace

std::unique_ptr<CheckNowSource> check_now_source(Receiver<CheckNow> receiver) {
  return std::make_unique<ChannelCheckNow>(std::move(receiver));
}

void update_worker_main(UpdateWorker worker) {
  auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(worker.first_delay);
  for (;;) {
    // The deadline is taken from now on each pass, so every check, forced ones included, restarts
    // the full delay.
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

    // A relaxed load suffices: only the language value is read, and nothing else is ordered with
    // it.
    const uint8_t language = worker.shared_language->load(std::memory_order_relaxed);
    CheckOutcome outcome =
        run_update_check(*worker.client, update_check_url(worker.base_address, language));
    delay = delay_after(outcome);
    auto* release = std::get_if<Release>(&outcome);
    // An available release with a blank version is not announced, though its delay still follows
    // the outcome.
    if (release != nullptr && release->update_available &&
        !trim_white_space(release->latest_version).empty()) {
      worker.announce(std::move(*release));
    }
  }
}

std::expected<void, Error> start_update_worker(UpdateWorker worker) {
  try {
    // The std::thread constructor throws std::system_error when the thread cannot start, which the
    // catch below turns into an Error.
    std::thread([worker = std::move(worker)]() mutable {
      set_current_thread_name("lwk-update");
      try {
        update_worker_main(std::move(worker));
      } catch (...) {
        // Only outside a check, which keeps its own failures: the program goes on
        // without checks, and the worker itself never logs.
        write_caught_panic();
      }
    }).detach();
    return {};
  } catch (const std::system_error& e) {
    return std::unexpected(thread_start_error(e));
  }
}

}  // namespace lwk
