#pragma once
// Eight random bytes from the operating system, read as a little-endian number. Used
// to seed generators; a failure of the system call leaves the value at 0.

#include <cstdint>

namespace lwk {

uint64_t os_random_u64();

}  // namespace lwk
