#pragma once

#include "ui/color.h"

namespace lwk {

// The themed colours and shading factors of the window, one constant record per theme.
// Views pick the record from the toolkit's dark-mode flag at each use, never from the
// stored theme preference, so that everything drawn in one frame agrees.
struct Palette {
  Color background;  // window background and clear colour
  Color surface;  // card fill; the 2-px separating ring of every focus indicator
  // face of a raised control at rest (secondary button, unselected segment under the pointer, toggle
  // knob, stepper button); neutral status pill fill
  Color control;
  Color control_hover;  // face of a raised control at full hover
  Color well;  // sunken tracks: segmented-control track, toggle track when off, stepper track
  Color line;  // separator lines
  // main text: titles, pressed or hovered segment labels, secondary button labels, running countdown
  Color text_primary;
  Color text_secondary;  // body text; idle segment labels; scroll-bar foreground
  // muted captions: row captions, version text, embossed labels, third button style
  Color text_muted;
  Color accent_bright;  // the header's status dot
  Color accent;  // top of accent gradients (primary button, toggle track when on)
  Color accent_hover;  // bottom of the primary button gradient at full hover
  Color accent_deep;  // bottom of the primary button gradient at rest
  Color on_accent;  // label of a primary button
  Color selected;  // fill of the selected segment
  Color on_selected;  // label of the selected segment
  // 1-px outline of tracks and controls (segmented-control track, toggle when off, stepper)
  Color control_outline;
  Color track_outline;  // 1-px outline of the status card's progress track
  Color progress_highlight;  // light line drawn along the progress fill
  Color progress_top;  // top of the progress fill gradient
  Color progress_bottom;  // bottom of the progress fill gradient
  // top of the progress track gradient; top of a day chip that is off, at rest in Pearl
  Color track_top;
  Color track_bottom;  // bottom of the same two
  Color progress_halo;  // blurred halo under the progress fill
  Color link;  // text links ("What's new", "Hide what's new")
  Color paused_text;  // countdown while paused
  Color focus;  // outer 2-px focus ring
  Color info_text;  // text of information notices and of the paused status pill
  Color info_fill;  // fill of the same
  Color error_text;  // text of error notices and of the blocked or stopped status pill
  Color error_fill;  // fill of the same
  Color success_text;  // text of the running status pill
  Color success_fill;  // fill of the same
  Color shadow_dark;  // main drop shadow, below and to the right
  Color shadow_light;  // light shadow, above and to the left
  Color rim_light;  // 1-px rim near the top edge of raised surfaces
  Color inset_dark;  // inner shadow of sunken and pressed surfaces, top-left side
  Color inset_light;  // inner light of the same, bottom-right side
  Color shadow_contact;  // tight contact shadow
  Color shadow_soft;  // soft shadow of small raised controls
  Color rim_dark;  // 1-px rim near the bottom edge of raised surfaces
  // drop shadow under accent surfaces (primary button, selected segment, toggle when on); replaces
  // `shadow_dark` or `shadow_soft` there
  Color accent_shadow;
  Color emboss;  // copy of embossed text drawn 1 px off
  // vertical offset of that copy, in points (below in Pearl, above in Graphite)
  float emboss_offset;
  float raise_lighten;  // `lighten` amount for the top of raised gradients (cards, buttons, badges)
  float raise_darken;  // `darken` amount for the bottom of the same
  float selected_lighten;  // `lighten` amount for the top of the selected segment
  float selected_darken;  // `darken` amount for its bottom
  float well_darken;  // `darken` amount for the top of sunken tracks
  float well_lighten;  // `lighten` amount for their bottom
  // 1-px inner outline of the selected segment and of the toggle when on (none in Pearl)
  Color selected_outline;
  Color track_shadow;  // inner shadow of the progress track (its alpha is the shadow's peak)
  Color track_sheen;  // light line under the progress track
  Color progress_shadow;  // blurred shadow of the progress fill
  Color cell_highlight;  // gloss along the top of the progress track, fading to transparent
  float screen_lighten;  // `lighten` amount of the countdown display's fill
  Color tick_dark;  // dark line of an engraved tick on the progress track
  Color tick_light;  // light line beside it
  Color screen_shadow;  // inner shadow of the countdown display
  Color digit_emboss;  // emboss copy of the countdown digits (none in Pearl)
  float shadow_scale;  // scale of card shadow offsets and blur
  float background_lighten;  // `lighten` amount for the top of the window background
  float background_darken;  // `darken` amount for its bottom
  bool dark;  // the record is the dark one
};


inline constexpr Palette PEARL{
    .background = {169, 170, 174, 255},
    .surface = {184, 185, 189, 255},
    .control = {200, 201, 204, 255},
    .control_hover = {210, 211, 214, 255},
    .well = {162, 163, 167, 255},
    .line = {151, 152, 157, 255},
    .text_primary = {20, 21, 24, 255},
    .text_secondary = {38, 40, 44, 255},
    .text_muted = {54, 56, 61, 255},
    .accent_bright = {78, 115, 223, 255},
    .accent = {68, 104, 214, 255},
    .accent_hover = {61, 95, 203, 255},
    .accent_deep = {56, 87, 187, 255},
    .on_accent = {255, 255, 255, 255},
    .selected = {35, 70, 166, 255},
    .on_selected = {255, 255, 255, 255},
    .control_outline = {92, 94, 99, 255},
    .track_outline = {74, 76, 81, 255},
    .progress_highlight = {77, 77, 77, 77},
    .progress_top = {35, 70, 166, 255},
    .progress_bottom = {24, 49, 116, 255},
    .track_top = {162, 163, 167, 255},
    .track_bottom = {169, 169, 173, 255},
    .progress_halo = {161, 170, 192, 204},
    .link = {31, 63, 143, 255},
    .paused_text = {22, 46, 110, 255},
    .focus = {35, 70, 166, 255},
    .info_text = {31, 63, 143, 255},
    .info_fill = {201, 212, 240, 255},
    .error_text = {142, 42, 28, 255},
    .error_fill = {232, 200, 193, 255},
    .success_text = {27, 94, 59, 255},
    .success_fill = {207, 227, 211, 255},
    .shadow_dark = {22, 23, 25, 107},
    .shadow_light = {97, 97, 97, 97},
    .rim_light = {140, 140, 140, 140},
    .inset_dark = {23, 24, 27, 115},
    .inset_light = {115, 115, 115, 115},
    .shadow_contact = {16, 16, 18, 77},
    .shadow_soft = {0, 0, 0, 115},
    .rim_dark = {16, 16, 18, 77},
    .accent_shadow = {16, 32, 72, 128},
    .emboss = {115, 115, 115, 115},
    .emboss_offset = 1.0f,
    .raise_lighten = 0.16f,
    .raise_darken = 0.04f,
    .selected_lighten = 0.0f,
    .selected_darken = 0.15f,
    .well_darken = 0.0f,
    .well_lighten = 0.07f,
    .selected_outline = {0, 0, 0, 0},
    .track_shadow = {0, 0, 0, 89},
    .track_sheen = {179, 179, 179, 179},
    .progress_shadow = {0, 0, 0, 89},
    .cell_highlight = {46, 46, 46, 46},
    .screen_lighten = 0.0f,
    .tick_dark = {29, 30, 33, 140},
    .tick_light = {140, 140, 140, 140},
    .screen_shadow = {11, 12, 13, 56},
    .digit_emboss = {0, 0, 0, 0},
    .shadow_scale = 1.0f,
    .background_lighten = 0.0f,
    .background_darken = 0.0f,
    .dark = false,
};
inline constexpr Palette GRAPHITE{
    .background = {34, 36, 40, 255},
    .surface = {43, 46, 51, 255},
    .control = {56, 59, 66, 255},
    .control_hover = {63, 66, 73, 255},
    .well = {24, 25, 28, 255},
    .line = {61, 64, 71, 255},
    .text_primary = {237, 238, 241, 255},
    .text_secondary = {195, 198, 205, 255},
    .text_muted = {168, 174, 185, 255},
    .accent_bright = {78, 115, 223, 255},
    .accent = {68, 104, 214, 255},
    .accent_hover = {61, 95, 203, 255},
    .accent_deep = {56, 87, 187, 255},
    .on_accent = {255, 255, 255, 255},
    .selected = {68, 104, 214, 255},
    .on_selected = {255, 255, 255, 255},
    .control_outline = {142, 145, 152, 255},
    .track_outline = {142, 145, 152, 255},
    .progress_highlight = {82, 82, 82, 82},
    .progress_top = {90, 122, 219, 255},
    .progress_bottom = {68, 104, 214, 255},
    .track_top = {22, 23, 26, 255},
    .track_bottom = {26, 27, 30, 255},
    .progress_halo = {5, 8, 17, 20},
    .link = {147, 172, 244, 255},
    .paused_text = {147, 172, 244, 255},
    .focus = {142, 168, 242, 255},
    .info_text = {156, 179, 245, 255},
    .info_fill = {35, 48, 79, 255},
    .error_text = {255, 159, 138, 255},
    .error_fill = {68, 35, 29, 255},
    .success_text = {127, 208, 162, 255},
    .success_fill = {30, 58, 43, 255},
    .shadow_dark = {0, 0, 0, 204},
    .shadow_light = {15, 17, 21, 23},
    .rim_light = {41, 41, 41, 41},
    .inset_dark = {0, 0, 0, 217},
    .inset_light = {36, 36, 36, 36},
    .shadow_contact = {0, 0, 0, 179},
    .shadow_soft = {0, 0, 0, 166},
    .rim_dark = {0, 0, 0, 153},
    .accent_shadow = {39, 58, 112, 128},
    .emboss = {0, 0, 0, 153},
    .emboss_offset = -1.0f,
    .raise_lighten = 0.09f,
    .raise_darken = 0.22f,
    .selected_lighten = 0.0f,
    .selected_darken = 0.12f,
    .well_darken = 0.3f,
    .well_lighten = 0.09f,
    .selected_outline = {127, 155, 238, 255},
    .track_shadow = {0, 0, 0, 140},
    .track_sheen = {31, 31, 31, 31},
    .progress_shadow = {0, 0, 0, 204},
    .cell_highlight = {26, 26, 26, 26},
    .screen_lighten = 0.05f,
    .tick_dark = {0, 0, 0, 166},
    .tick_light = {56, 56, 56, 56},
    .screen_shadow = {0, 0, 0, 217},
    .digit_emboss = {32, 34, 41, 41},
    .shadow_scale = 0.6f,
    .background_lighten = 0.04f,
    .background_darken = 0.12f,
    .dark = true,
};

constexpr const Palette& palette_for(bool dark_mode) { return dark_mode ? GRAPHITE : PEARL; }

}  // namespace lwk
