/*
 * Tests the executable's own icon resource. The group-icon directory with id 1 is read through
 * packed structs laid out like its bytes; it must list the sizes 16 to 256, all at 32 bits.
 * LoadImageW must also produce icons at 16, 32 and 256.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace lwk {
namespace {

#pragma pack(push, 2)
// Packing at 2 keeps the header at 6 bytes and each entry at 14, with no padding before the 32-bit
// bytes field.
struct IconGroupHeader {
  std::uint16_t reserved;
  std::uint16_t type;
  std::uint16_t count;
};
struct IconGroupEntry {
  std::uint8_t width;  // 0 stands for 256
  std::uint8_t height;
  std::uint8_t colours;
  std::uint8_t reserved;
  std::uint16_t planes;
  std::uint16_t bit_count;
  std::uint32_t bytes;
  std::uint16_t id;
};
#pragma pack(pop)

TEST(AppIcon, ResourceHoldsEverySizeTheShellAsksFor) {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(found, nullptr);
  const auto* header = static_cast<const IconGroupHeader*>(LockResource(LoadResource(self, found)));
  ASSERT_NE(header, nullptr);
  // The entries follow the 6-byte header directly.
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
  std::set<int> sizes;
  for (int i = 0; i < header->count; ++i) {
    // A width byte of 0 counts as 256, as the field's own comment says.
    sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(entries[i].bit_count, 32) << "entry " << i;
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST(AppIcon, LoadsAsAnIconAtSmallAndLargeSizes) {
  for (int size : {16, 32, 256}) {
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
    ASSERT_NE(icon, nullptr) << size;
    DestroyIcon(static_cast<HICON>(icon));
  }
}

}  // namespace
}  // namespace lwk
