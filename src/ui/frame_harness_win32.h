#pragma once

#include <functional>
#include <memory>

#include "ui/renderer_win32.h"
#include "ui/ui.h"

namespace lwk::ui {

// Builds frames of the UI and renders them off-screen with WARP, so that tests and the
// gallery can look at the pixels without a window.
class FrameHarness {
 public:
  static std::expected<std::unique_ptr<FrameHarness>, Error> create(Vec2 size_points, float pixels_per_point = 1);

  Context& ctx() { return ctx_; }
  const FrameOutput& last_output() const { return output_; }

  // One frame: `build` fills a top-down region over the whole screen; the target is
  // cleared to the palette's background first.
  std::expected<RgbaImage, Error> frame(FrameInput input, const std::function<void(Ui&)>& build);
  // As `frame`, but drawing anew only where the frame differs from the harness's last
  // one, over the picture that one left, as the window does.
  std::expected<RgbaImage, Error> frame_over_last(FrameInput input, const std::function<void(Ui&)>& build);

 private:
  FrameHarness() = default;
  std::expected<RgbaImage, Error> run(FrameInput input, const std::function<void(Ui&)>& build, bool over_last);
  Context ctx_;
  FrameOutput output_;
  Vec2 size_;
  float ppp_ = 1;
  std::unique_ptr<D3dRenderer> renderer_;
  std::unique_ptr<OffscreenTarget> target_;
  FrameDamage damage_;
};

}  // namespace lwk::ui
