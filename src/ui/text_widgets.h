#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ui/ui.h"

namespace lwk::ui {

// Small capitals-style captions: "strong" at 11 with 0.9 extra letter spacing.
std::shared_ptr<Galley> tracked_text(Context& ctx, std::string_view text, Color color);

// The text once in the emboss colour, `emboss_offset` lower, then in its colour on top.
void paint_embossed(const Painter& painter, Vec2 pos, const std::shared_ptr<Galley>& galley, Color emboss,
                    float emboss_offset, Color color);

Response text_chip(Ui& ui, std::string_view text);
Response wrapped_label(Ui& ui, std::string_view text, FontId font, Color color);
float wrapped_height(Context& ctx, FontId font, float wrap_width, std::string_view text, float height_so_far);
// Reserves the height of the tallest of the text and its alternatives, so that the
// layout stays put when the text switches.
Response stable_label(Ui& ui, std::string_view text, std::span<const std::string> alternatives, FontId font,
                      Color color);
Response secondary_label(Ui& ui, std::string_view text);
// Top and bottom of the drawn pixels of "0" in the font.
std::pair<float, float> digit_ink_extent(Context& ctx, FontId font);
float countdown_block_height(float gap, float digit_size, Context& ctx);

}  // namespace lwk::ui
