/*
 * Fills eight bytes with getrandom and assembles them least significant byte first; the bytes
 * start at zero.
 */
#include "platform/os_random.h"

#include <sys/random.h>

#include <array>

namespace lwk {

uint64_t os_random_u64() {
  std::array<unsigned char, 8> bytes{};
  (void)getrandom(bytes.data(), bytes.size(), 0);
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

}  // namespace lwk
