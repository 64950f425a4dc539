#pragma once

#include <utility>

#include "ui/context.h"
#include "ui/layout.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/response.h"

namespace lwk::ui {

// A region of the UI tree: its id, layout, clip rectangle and painter.
class Ui {
 public:
  Ui(Context& ctx, Id id, Rect max_rect, Layout layout = {}, Rect clip = Rect::everything());

  Context& ctx() const { return *ctx_; }
  Id id() const { return id_; }
  Painter painter() const { return Painter(*ctx_, clip_); }
  Rect clip_rect() const { return clip_; }
  const Palette& palette() const { return lwk::palette_for(ctx_->dark_mode()); }
  Region& region() { return region_; }
  float available_width() const { return region_.available_width(); }
  Rect available_rect() const { return region_.available_rect(); }
  Rect used_rect() const { return region_.used_rect(); }

  // The id of the next widget that has none of its own: stable while the tree is.
  Id next_auto_id() { return id_.with("auto", ++auto_ids_); }
  Response allocate_exact_size(Vec2 size, Sense sense);
  Rect allocate_space(Vec2 size) { return region_.allocate(size); }
  Response interact(Rect rect, Id id, Sense sense) { return ctx_->interact(rect, clip_, id, sense); }
  void add_space(float amount) { region_.add_space(amount); }
  void set_clip_rect(Rect clip) { clip_ = clip; }
  void set_item_spacing(Vec2 spacing) { region_.set_item_spacing(spacing); }

  // A region over `max_rect` under its own id, clipped like this one; what it uses is
  // not allocated here (the caller decides, as for overlapping rows).
  Ui child(Rect max_rect, Layout layout, Vec2 item_spacing) {
    Ui c(*ctx_, id_.with("child", ++auto_ids_), max_rect, layout, clip_);
    c.set_item_spacing(item_spacing);
    return c;
  }

  // A nested region over the available room; what it used is then allocated here.
  template <typename F>
  Rect scope(Layout layout, F&& add_contents) {
    Ui child(*ctx_, id_.with("scope", ++auto_ids_), region_.available_rect(), layout, clip_);
    std::forward<F>(add_contents)(child);
    const Rect used = child.used_rect();
    region_.allocate(used.size());
    return used;
  }
  template <typename F>
  Rect horizontal(F&& f) { return scope({Direction::LeftToRight, Align::Min}, std::forward<F>(f)); }

  // A row across the available width, `height` high (or as high as its tallest item),
  // whose items are laid out along `layout`; the row is then allocated here.
  template <typename F>
  Rect row(float height, Layout layout, Vec2 item_spacing, F&& add_contents) {
    const Rect avail = region_.available_rect();
    Ui c = child({avail.left, avail.top, avail.right, avail.top + height}, layout, item_spacing);
    std::forward<F>(add_contents)(c);
    const float bottom = std::max(avail.top + height, c.used_rect().bottom);
    return region_.allocate({avail.width(), bottom - avail.top});
  }

 private:
  Context* ctx_;
  Id id_;
  Region region_;
  Rect clip_;
  std::uint64_t auto_ids_ = 0;
};

}  // namespace lwk::ui
