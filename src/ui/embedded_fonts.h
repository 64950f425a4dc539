#pragma once

#include <cstdint>
#include <span>

// The program's three faces, compiled in at build time from the installed typeface.
namespace lwk {
std::span<const std::uint8_t> font_regular_ttf();  // weight 400
std::span<const std::uint8_t> font_strong_ttf();   // weight 600
std::span<const std::uint8_t> font_display_ttf();  // weight 800
}  // namespace lwk
