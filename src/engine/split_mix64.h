#pragma once
// The engine's one source of randomness: the published SplitMix64 step, seeded once
// per engine thread. Deterministic, so that a fixed seed draws the same waits and
// pointer paths in every build.

#include <cstdint>

namespace lwk {

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t state = 0) : state_(state) {}

  // Seeded with 8 bytes from the operating system's random generator.
  static SplitMix64 from_os();

  uint64_t next_u64();
  // Uniform in [0, 1) with 53-bit resolution.
  double next_unit();

  uint64_t state() const { return state_; }

 private:
  uint64_t state_;
};

}  // namespace lwk
