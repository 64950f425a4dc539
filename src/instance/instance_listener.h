#pragma once
// The running copy's side of the single instance: a thread "lwk-instance" that waits on
// the wake event and calls on_wake for each signal (the shell pushes Show). Signals
// that arrive while on_wake runs collapse into one further call.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "instance/wake_event.h"
#include "platform/channel.h"

namespace lwk {

class InstanceListener {
 public:
  InstanceListener(InstanceListener&& other) noexcept;
  InstanceListener& operator=(InstanceListener&& other) noexcept;
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;
  ~InstanceListener() { stop(); }

  // Ends the listener, waiting at most 500 ms; a listener still running then is left
  // behind with a warning. A second call does nothing.
  void stop() noexcept;

 private:
  friend std::optional<InstanceListener> start_instance_listener(const std::string&, std::function<void()>);
  InstanceListener(Receiver<std::monostate> done_receiver, std::shared_ptr<std::atomic<bool>> stop_flag,
                   std::thread thread, std::shared_ptr<WakeEvent> wake_event);

  // Nothing is ever sent: it disconnects when the thread drops its end.
  Receiver<std::monostate> done_receiver_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
  std::optional<std::thread> thread_;
  std::shared_ptr<WakeEvent> wake_event_;
};

// Creates the wake event of the data folder and starts the thread; absent, after the
// warning "second copies cannot wake this one ({})", when either fails.
std::optional<InstanceListener> start_instance_listener(const std::filesystem::path& data_folder,
                                                        std::function<void()> on_wake);

// The same with the event's name given.
std::optional<InstanceListener> start_instance_listener(const std::string& event_name, std::function<void()> on_wake);

// The thread's body.
void instance_listener_main(Sender<std::monostate> done_sender, std::shared_ptr<WakeEvent> wake_event,
                            std::shared_ptr<std::atomic<bool>> stop_flag, std::function<void()> on_wake);

}  // namespace lwk
