#pragma once

#include <string>

#include "ui/painters.h"
#include "ui/ui.h"

namespace lwk::ui {

// A card's frame: a background slot reserved before its content, and the content's
// region inside the margins. `card_end` fills the slot once the content's size is known.
struct CardFrame {
  ShapeSlot background;
  Ui content;
  float margin = 0;
  Color fill;
  // When set, the card reports itself to accessibility as a group of what it holds.
  std::string label;
};

CardFrame card_begin(Ui& ui, float margin, Color fill);

// Ends the frame, extending its content down to `bottom_y` − 19 when that lies lower (so
// that the last cards of both columns end level), paints shadow, body and rim under
// the content, reports the card to accessibility as a group under its label (when it
// has one), and gives the response of the card's outer rectangle.
Response card_end(CardFrame& frame, Ui& ui, float bottom_y);

}  // namespace lwk::ui
