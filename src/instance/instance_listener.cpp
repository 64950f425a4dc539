#include "instance/instance_listener.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "instance/wake_event_name.h"
#include "log/duration_text.h"
#include "log/log.h"
#include "log/panic_hook.h"
#include "platform/error.h"
#include "platform/thread_name.h"

namespace lwk {
namespace {

constexpr auto kStopWait = std::chrono::milliseconds(500);

}  // namespace

InstanceListener::InstanceListener(Receiver<std::monostate> done_receiver, std::shared_ptr<std::atomic<bool>> stop_flag,
                                   std::thread thread, std::shared_ptr<WakeEvent> wake_event)
    : done_receiver_(std::move(done_receiver)),
      stop_flag_(std::move(stop_flag)),
      thread_(std::move(thread)),
      wake_event_(std::move(wake_event)) {}

InstanceListener::InstanceListener(InstanceListener&& other) noexcept
    : done_receiver_(std::move(other.done_receiver_)),
      stop_flag_(std::move(other.stop_flag_)),
      thread_(std::exchange(other.thread_, std::nullopt)),
      wake_event_(std::move(other.wake_event_)) {}

InstanceListener& InstanceListener::operator=(InstanceListener&& other) noexcept {
  if (this != &other) {
    stop();
    done_receiver_ = std::move(other.done_receiver_);
    stop_flag_ = std::move(other.stop_flag_);
    thread_ = std::exchange(other.thread_, std::nullopt);
    wake_event_ = std::move(other.wake_event_);
  }
  return *this;
}

void InstanceListener::stop() noexcept {
  std::optional<std::thread> thread = std::exchange(thread_, std::nullopt);
  if (!thread) return;
  stop_flag_->store(true, std::memory_order_seq_cst);
  if (std::shared_ptr<WakeEvent> event = std::exchange(wake_event_, nullptr)) event->set();
  const auto done = done_receiver_.recv_until(std::chrono::steady_clock::now() + kStopWait);
  if (done || done.error() == RecvError::Disconnected) {
    thread->join();
    return;
  }
  log::warn("Lullwick::instance", "instance thread still running after {}, left behind", duration_text(kStopWait));
  thread->detach();
}

void instance_listener_main(Sender<std::monostate> done_sender, std::shared_ptr<WakeEvent> wake_event,
                            std::shared_ptr<std::atomic<bool>> stop_flag, std::function<void()> on_wake) {
  set_current_thread_name("lwk-instance");
  try {
    while (wake_event->wait() && !stop_flag->load(std::memory_order_seq_cst)) on_wake();
  } catch (...) {
    // Only the log is told: the copy loses its wake-up, and the line says why.
    write_caught_panic();
  }
  wake_event.reset();
  { [[maybe_unused]] const Sender<std::monostate> dropped = std::move(done_sender); }
  stop_flag.reset();
  on_wake = nullptr;
}

std::optional<InstanceListener> start_instance_listener(const std::string& event_name, std::function<void()> on_wake) {
  auto stop_flag = std::make_shared<std::atomic<bool>>(false);
  auto [done_sender, done_receiver] = Channel<std::monostate>::create();
  auto event = WakeEvent::create(event_name);
  if (!event) {
    log::warn("Lullwick::app", "second copies cannot wake this one ({})", event.error().text);
    return std::nullopt;
  }
  try {
    std::thread thread(instance_listener_main, std::move(done_sender), *event, stop_flag, std::move(on_wake));
    return InstanceListener(std::move(done_receiver), std::move(stop_flag), std::move(thread), std::move(*event));
  } catch (const std::system_error& e) {
    log::warn("Lullwick::app", "second copies cannot wake this one ({})", thread_start_error(e).text);
    return std::nullopt;
  }
}

std::optional<InstanceListener> start_instance_listener(const std::filesystem::path& data_folder,
                                                        std::function<void()> on_wake) {
  return start_instance_listener(wake_event_name(data_folder), std::move(on_wake));
}

}  // namespace lwk
