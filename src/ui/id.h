#pragma once

#include <cstdint>
#include <string_view>

namespace lwk::ui {

// Identifies a widget across frames: derived from its parent's id and a salt, so that
// the same call site in the same place of the tree gets the same id every frame.
struct Id {
  std::uint64_t value = 0;

  static constexpr Id root() { return Id{0xcbf29ce484222325ull}; }
  static constexpr Id from(std::string_view salt) { return root().with(salt); }

  constexpr Id with(std::string_view salt) const {
    std::uint64_t h = value ^ 0x9e3779b97f4a7c15ull;
    for (unsigned char c : salt) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
    return Id{h ^ (h >> 29)};
  }
  constexpr Id with(std::uint64_t n) const {
    std::uint64_t h = value ^ 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < 8; ++i) {
      h ^= (n >> (8 * i)) & 0xff;
      h *= 0x100000001b3ull;
    }
    return Id{h ^ (h >> 29)};
  }
  constexpr Id with(std::string_view salt, std::uint64_t n) const { return with(salt).with(n); }

  friend constexpr bool operator==(Id, Id) = default;
};

}  // namespace lwk::ui
