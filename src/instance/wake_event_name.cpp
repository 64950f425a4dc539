/*
 * Builds the wake event's name from a 64-bit FNV-1a hash of the data folder path's bytes. The same
 * folder therefore always yields the same name in every copy.
 */
#include "instance/wake_event_name.h"

#include <fmt/format.h>

#include "platform/unicode.h"

namespace lwk {
namespace {

std::string path_bytes(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring& native = path.native();
  // WTF-8 keeps unpaired surrogates encodable, so any Windows path hashes to fixed bytes.
  return wtf8_from_utf16(std::u16string_view(reinterpret_cast<const char16_t*>(native.data()), native.size()));
#else
  return path.native();
#endif
}

}  // namespace

uint64_t fnv1a_64(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // The cast stops bytes above 0x7F from sign-extending before the XOR.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string wake_event_name(const std::filesystem::path& data_folder) {
  return fmt::format("Local\\Quorvane.Lullwick.Show.{:016x}", fnv1a_64(path_bytes(data_folder)));
}

}  // namespace lwk
