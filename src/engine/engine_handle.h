#pragma once
// The application's handle on the engine thread: the command sender and a bounded stop.

#include <atomic>
#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <thread>

#include "engine/engine_command.h"
#include "engine/engine_thread.h"
#include "platform/channel.h"
#include "platform/error.h"

namespace lwk {

class AppInbox;
class PrefsStore;

inline constexpr std::chrono::seconds kEngineStopWait{2};

class EngineHandle {
 public:
  EngineHandle(Sender<EngineCommand> command_sender, Receiver<EngineDone> done_receiver, std::thread thread,
               std::shared_ptr<std::atomic<bool>> escaped_panic);
  EngineHandle(EngineHandle&& other) noexcept;
  EngineHandle& operator=(EngineHandle&& other) noexcept;
  EngineHandle(const EngineHandle&) = delete;
  EngineHandle& operator=(const EngineHandle&) = delete;
  ~EngineHandle();

  // May be cloned; the engine ends like on Shutdown once every sender is gone.
  const Sender<EngineCommand>& command_sender() const { return command_sender_; }

  // The thread is still at work: its handle is here and the done channel has neither
  // disconnected nor carried a message.
  bool still_running();

  // Sends Shutdown and waits up to 2 s for the thread; a thread still running then is
  // left behind with a warning. A second call does nothing.
  void stop() noexcept;

 private:
  Sender<EngineCommand> command_sender_;
  Receiver<EngineDone> done_receiver_;
  std::optional<std::thread> thread_;
  std::shared_ptr<std::atomic<bool>> escaped_panic_;
};

// Starts the thread "lwk-engine" with the platform's clocks and backends.
std::expected<EngineHandle, Error> spawn_engine(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<AppInbox> inbox);
std::expected<EngineHandle, Error> spawn_engine(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<AppInbox> inbox,
                                                EngineEnvironment environment);

}  // namespace lwk
