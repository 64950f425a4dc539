/*
 * Renders single frames off-screen with WARP into a target the size in points times pixels per
 * point, then reads the pixels back. Both `frame` and `frame_over_last` go through `run`. Only
 * `frame_over_last` keeps the damage from the previous call, so it redraws only where the UI
 * differs.
 */
#include "ui/frame_harness_win32.h"

#include <cmath>

namespace lwk::ui {

std::expected<std::unique_ptr<FrameHarness>, Error> FrameHarness::create(Vec2 size_points, float pixels_per_point) {
  std::unique_ptr<FrameHarness> h(new FrameHarness());
  h->size_ = size_points;
  h->ppp_ = pixels_per_point;
  auto renderer = D3dRenderer::create(Driver::Warp);
  if (!renderer) return std::unexpected(renderer.error());
  h->renderer_ = std::move(*renderer);
  // Rounded to the nearest pixel, with halves going away from zero: 101 points at 1.5 give 152
  // pixels.
  auto target = OffscreenTarget::create(*h->renderer_, static_cast<int>(std::lround(size_points.x * pixels_per_point)),
                                        static_cast<int>(std::lround(size_points.y * pixels_per_point)));
  if (!target) return std::unexpected(target.error());
  h->target_ = std::move(*target);
  return h;
}

std::expected<RgbaImage, Error> FrameHarness::frame(FrameInput input, const std::function<void(Ui&)>& build) {
  return run(input, build, false);
}

std::expected<RgbaImage, Error> FrameHarness::frame_over_last(FrameInput input,
                                                              const std::function<void(Ui&)>& build) {
  return run(input, build, true);
}

std::expected<RgbaImage, Error> FrameHarness::run(FrameInput input, const std::function<void(Ui&)>& build,
                                                  bool over_last) {
  input.pixels_per_point = ppp_;
  input.screen = Rect::from_min_size({0, 0}, size_);
  ctx_.begin_frame(input);
  Ui ui(ctx_, Id::from("harness"), input.screen);
  build(ui);
  output_ = ctx_.end_frame();
  const Color clear = palette_for(ctx_.dark_mode()).background;
  // Forgetting makes the damage the whole target, so `frame` redraws every pixel.
  if (!over_last) damage_.forget();
  renderer_->render_changes(target_->view(), target_->width(), target_->height(), clear, output_, ctx_, damage_);
  return target_->read_pixels();
}

}  // namespace lwk::ui
