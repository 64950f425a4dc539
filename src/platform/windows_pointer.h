#pragma once
// The engine's pointer on Windows: relative moves injected with SendInput, which pass
// through the system's pointer speed and acceleration like a real mouse's.

#include "engine/pointer_backend.h"

namespace lwk {

class WindowsPointer final : public PointerBackend {
 public:
  // Nothing on Windows blocks moves up front.
  std::optional<BlockReason> blocked_reason() override;
  // MoveRefused when the system inserted no event.
  std::optional<BlockReason> move_by(int32_t dx, int32_t dy) override;
  std::optional<PointerPoint> position() override;
  void set_position(int32_t x, int32_t y) override;
};

}  // namespace lwk
