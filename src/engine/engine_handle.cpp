/*
 * Owns the engine thread from spawn to stop. spawn_engine makes a command channel and a done
 * channel, moves one end of each into the thread and keeps the other in the handle. stop sends
 * Shutdown and then waits on the done channel with a deadline before joining, so a stuck engine
 * cannot hang the caller. A shared flag lets the thread report an exception that got past the
 * engine's own handling; the handle reads it after a join.
 */
#include "engine/engine_handle.h"

#include <system_error>
#include <utility>

#include "log/duration_text.h"
#include "log/log.h"
#include "platform/thread_name.h"

namespace lwk {

EngineHandle::EngineHandle(Sender<EngineCommand> command_sender, Receiver<EngineDone> done_receiver, std::thread thread,
                           std::shared_ptr<std::atomic<bool>> escaped_panic)
    : command_sender_(std::move(command_sender)),
      done_receiver_(std::move(done_receiver)),
      thread_(std::move(thread)),
      escaped_panic_(std::move(escaped_panic)) {}

EngineHandle::EngineHandle(EngineHandle&& other) noexcept
    : command_sender_(std::move(other.command_sender_)),
      done_receiver_(std::move(other.done_receiver_)),
      thread_(std::exchange(other.thread_, std::nullopt)),
      escaped_panic_(std::move(other.escaped_panic_)) {}

EngineHandle& EngineHandle::operator=(EngineHandle&& other) noexcept {
  if (this != &other) {
    // Ends the engine this handle held before taking over the other's, so that thread is not left
    // running without a handle.
    stop();
    command_sender_ = std::move(other.command_sender_);
    done_receiver_ = std::move(other.done_receiver_);
    thread_ = std::exchange(other.thread_, std::nullopt);
    escaped_panic_ = std::move(other.escaped_panic_);
  }
  return *this;
}

EngineHandle::~EngineHandle() { stop(); }

bool EngineHandle::still_running() {
  return thread_ && done_receiver_.try_recv() == std::unexpected(RecvError::Empty);
}

void EngineHandle::stop() noexcept {
  if (!thread_) return;
  // thread_ is cleared first, so any later call returns at once, whether this one joins or
  // detaches.
  std::thread thread = std::move(*thread_);
  thread_.reset();
  // An engine that already ended has dropped its receiver; nothing to tell it then.
  (void)command_sender_.send(EngineCommand::Shutdown{});
  // Waits for the done message or the done sender's disappearance, because join itself has no
  // timeout.
  const auto result = done_receiver_.recv_until(std::chrono::steady_clock::now() + kEngineStopWait);
  if (!result && result.error() == RecvError::Timeout) {
    log::warn(kEngineTarget, "engine thread still running after {}, left behind", duration_text(kEngineStopWait));
    // Detached so that destroying a still-joinable std::thread does not terminate the program.
    thread.detach();
    return;
  }
  try {
    thread.join();
  } catch (const std::system_error& e) {
    log::warn(kEngineTarget, "engine thread could not be joined: {}", e.what());
    return;
  }
  // Read only after the join, which makes the thread's store visible here.
  if (escaped_panic_ && escaped_panic_->load()) log::warn(kEngineTarget, "engine thread panicked");
}

std::expected<EngineHandle, Error> spawn_engine(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<AppInbox> inbox,
                                                EngineEnvironment environment) {
  auto [command_sender, command_receiver] = Channel<EngineCommand>::create();
  auto [done_sender, done_receiver] = Channel<EngineDone>::create();
  auto escaped_panic = std::make_shared<std::atomic<bool>>(false);
  try {
    // The flag is captured by copy of the shared pointer, so the thread and the handle share one
    // atomic.
    std::thread thread([commands = std::move(command_receiver), done = std::move(done_sender), prefs = std::move(prefs),
                        inbox = std::move(inbox), environment = std::move(environment),
                        escaped_panic]() mutable {
      set_current_thread_name("lwk-engine");
      try {
        engine_thread_main(std::move(commands), std::move(done), std::move(prefs), std::move(inbox),
                           std::move(environment));
      } catch (...) {
        // Only what the engine's own catch let through: its report of a panic failed.
        escaped_panic->store(true);
      }
    });
    return EngineHandle{std::move(command_sender), std::move(done_receiver), std::move(thread),
                        std::move(escaped_panic)};
  } catch (const std::system_error& e) {
    // std::thread's constructor throws std::system_error when no thread can be started; that
    // becomes the returned Error.
    return std::unexpected(thread_start_error(e));
  }
}

}  // namespace lwk
