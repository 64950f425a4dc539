#pragma once
// The engine's only way to the pointer. Created, used and destroyed on the engine
// thread; implementations need no locking.

#include <cstdint>
#include <optional>

#include "engine/engine_status.h"
#include "engine/move_plan.h"

namespace lwk {

class PointerBackend {
 public:
  virtual ~PointerBackend() = default;

  // Why the pointer cannot be moved at all right now; nothing when it can.
  virtual std::optional<BlockReason> blocked_reason() = 0;
  // One relative move; nothing on success, else why it failed.
  virtual std::optional<BlockReason> move_by(int32_t dx, int32_t dy) = 0;
  // The pointer's screen position, when available.
  virtual std::optional<PointerPoint> position() = 0;
  virtual void set_position(int32_t x, int32_t y) = 0;
};

}  // namespace lwk
