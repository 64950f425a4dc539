#pragma once
// The body of the engine thread: it owns the state machine, the generator and the
// backends, waits for a command or its earliest timer, carries out the actions and
// publishes the status whenever it changed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/engine_backends.h"
#include "engine/engine_clock.h"
#include "engine/engine_state.h"
#include "platform/channel.h"

namespace lwk {

class AppInbox;
class PrefsStore;

inline constexpr std::string_view kEngineTarget = "Lullwick::engine";

// A timer move is skipped when the user gave input more recently than this.
inline constexpr std::chrono::seconds kUserActiveThreshold{20};
// After a move the pointer is put back at its start when it ended this far away (in
// pixels, the larger of both axes): injected steps pass through the pointer's
// acceleration, so they may not add up exactly. Farther means the user moved it.
inline constexpr int64_t kMinDriftCorrected = 2;
inline constexpr int64_t kMaxDriftCorrected = 40;

// Nothing is ever sent on the done channel; it disconnects when the engine finishes.
struct EngineDone {};

struct EngineEnvironment {
  std::function<EngineBackends()> make_backends;  // called on the engine thread
  std::shared_ptr<EngineClock> clock;
  std::function<uint64_t()> seed;
};

EngineEnvironment platform_engine_environment();

// Catches a panic of its work: then the done channel disconnects first, the error is
// logged and the App is told with EngineStopped.
void engine_thread_main(Receiver<EngineCommand> commands, Sender<EngineDone> done, std::shared_ptr<PrefsStore> prefs,
                        std::shared_ptr<AppInbox> inbox, EngineEnvironment environment);

// Carries out the actions first in, first out; a move appends the timer actions that
// follow it to the same queue.
void run_engine_actions(EngineActions actions, EngineState& state, EngineBackends& backends, PrefsStore& prefs,
                        SplitMix64& generator, EngineClock& clock);

}  // namespace lwk
