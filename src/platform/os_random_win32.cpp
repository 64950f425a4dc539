#include <windows.h>
// ntsecapi.h declares RtlGenRandom (SystemFunction036) and needs windows.h first.
#include <ntsecapi.h>

#include <array>

#include "platform/os_random.h"

namespace lwk {

namespace {

using ProcessPrngFn = BOOL(WINAPI*)(PBYTE data, SIZE_T size);

ProcessPrngFn find_process_prng() {
  // Not in every system (Wine 8 lacks bcryptprimitives.dll), and no import library ships
  // with MinGW-w64, so it is looked up at run time.
  HMODULE module = LoadLibraryExW(L"bcryptprimitives.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<ProcessPrngFn>(reinterpret_cast<void*>(GetProcAddress(module, "ProcessPrng")));
}

}  // namespace

uint64_t os_random_u64() {
  std::array<unsigned char, 8> bytes{};
  static const ProcessPrngFn process_prng = find_process_prng();
  if (process_prng != nullptr) {
    (void)process_prng(bytes.data(), bytes.size());
  } else {
    (void)RtlGenRandom(bytes.data(), static_cast<ULONG>(bytes.size()));
  }
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

}  // namespace lwk
