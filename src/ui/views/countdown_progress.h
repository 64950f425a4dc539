#pragma once
// The sunken track under the countdown whose blue fill shows how much of the wait or the
// pause is left. The fill glides up when a new wait begins and follows the countdown
// directly while it shrinks.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "ui/ui.h"

namespace lwk::ui {

// Kept under the track's id between frames; input-clock seconds.
struct ProgressAnimation {
  double glide_start = 0;  // minus infinity while no glide runs
  float glide_from = 0;
  float glide_to = 0;
  double last_seen = 0;
};

struct GlideStep {
  float shown = 0;
  ProgressAnimation next;
};

// One frame of the glide toward `target` on a track `width` points wide: a rise of at
// least one physical pixel glides over 0.4 s (cubic ease-out), anything else snaps.
GlideStep glide_progress(const ProgressAnimation* stored, float target, double now, float pixels_per_point,
                         float width);

// Seven rings inset from the rectangle's edge by i × `step`, joined into one mesh, each
// point coloured by its inset and its corner angle (y downward): the soft inner shadows
// of the countdown display and of the track.
Mesh inner_shadow_rings(const Painter& painter, Rect rect, float radius, float step,
                        const std::function<Color(float inset, float angle)>& color);

// Draws the track over the region's available width, 44 high; gives the track's width.
float countdown_progress(Ui& ui, float fraction, std::span<const float> ticks, std::string_view label,
                         std::optional<double> value);

}  // namespace lwk::ui
