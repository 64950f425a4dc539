/*
 * Runs one frame of the immediate-mode UI. begin_frame records the input, derives press and
 * release edges, rebuilds the tessellator when the scale or the fonts change, moves the focus on
 * Tab and clears the frame's lists. Widgets then call interact, report and the paint-list methods.
 * end_frame flattens the paint list into meshes and hands over the cursor, the repaint request and
 * the accessibility records. Tab order comes from the clickable ids of the previous frame.
 */
#include "ui/context.h"

#include <algorithm>

namespace lwk::ui {

Context::Context() { focused_ = Id{0}; }

void Context::begin_frame(const FrameInput& input) {
  input_ = input;
  // Press and release are edges against the previous frame: press is true only in the first frame
  // the button is down.
  pressed_ = input.primary_down && !was_down_;
  released_ = !input.primary_down && was_down_;
  was_down_ = input.primary_down;
  scroll_claimed_ = false;

  fonts_.set_pixels_per_point(input.pixels_per_point);
  fonts_.prepare();
  if (!tessellator_ || tessellator_ppp_ != input.pixels_per_point || tessellator_fonts_ != fonts_.generation()) {
    tessellator_ = std::make_unique<Tessellator>(input.pixels_per_point, tessellation_options_, fonts_.white_uv());
    tessellator_ppp_ = input.pixels_per_point;
    tessellator_fonts_ = fonts_.generation();
  }

  // A pointer press takes the keyboard focus away: the focus ring is for keyboard users.
  if (pressed_) focused_ = Id{0};
  if (input.tab && !previous_focusable_.empty()) {
    const auto& order = previous_focusable_;
    auto it = std::find(order.begin(), order.end(), focused_);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t i;
    if (it == order.end()) i = input.shift ? n - 1 : 0;
    else i = ((it - order.begin()) + (input.shift ? n - 1 : 1)) % n;
    focused_ = order[static_cast<std::size_t>(i)];
  }

  paint_.clear();
  focusable_.clear();
  accessibility_.clear();
  cursor_ = CursorIcon::Default;
  repaint_after_.reset();
}

FrameOutput Context::end_frame() {
  // The widget that took the press keeps it only while the button is held.
  if (!input_.primary_down) active_.reset();
  // Focus on a widget that was not drawn in this frame is gone.
  if (focused_ != Id{0} && std::find(focusable_.begin(), focusable_.end(), focused_) == focusable_.end())
    focused_ = Id{0};
  previous_focusable_ = focusable_;

  FrameOutput out;
  for (auto& entry : paint_)
    for (auto& mesh : entry.meshes)
      if (!mesh.empty()) out.meshes.push_back({entry.clip, std::move(mesh)});
  paint_.clear();
  out.cursor = cursor_;
  out.repaint_after = repaint_after_;
  out.accessibility = std::move(accessibility_);
  accessibility_.clear();
  return out;
}

Response Context::interact(Rect rect, Rect clip, Id id, Sense sense) {
  Response r{id, rect, sense};
  const bool over = input_.pointer && rect.contains(*input_.pointer) && clip.contains(*input_.pointer);
  r.hovered = over && (!active_ || *active_ == id);
  if (sense == Sense::Drag) {
    if (pressed_ && over) active_ = id;
    r.held = active_ && *active_ == id && input_.primary_down;
  }
  if (sense == Sense::Click) {
    focusable_.push_back(id);
    if (pressed_ && over) active_ = id;
    const bool mine = active_ && *active_ == id;
    r.held = mine && input_.primary_down;
    r.has_focus = focused_ == id;
    // A click is a release over the widget that took the press, Space or Enter while it has focus,
    // or a screen reader's click on this id.
    r.clicked = (mine && released_ && over) || (r.has_focus && input_.activate) ||
                (input_.accessibility_click && *input_.accessibility_click == id);
  }
  return r;
}

float Context::animate_bool(Id id, bool value, float duration) {
  // try_emplace leaves existing state alone; a new id starts at its end value, so a value seen for
  // the first time does not animate.
  auto [it, fresh] = animations_.try_emplace(id.value, start_animation(value, input_.time));
  const AnimationStep step = ui::animate_bool(it->second, value, input_.time, duration);
  if (step.running) request_repaint();
  return step.value;
}

void Context::request_repaint_after(double seconds) {
  seconds = std::max(0.0, seconds);
  // The earliest request wins, so 0.5 then 0.2 gives 0.2, and negative delays count as 0.
  repaint_after_ = repaint_after_ ? std::min(*repaint_after_, seconds) : seconds;
}

bool Context::dark_mode() const {
  switch (preference_) {
    case ThemePreference::Light: return false;
    case ThemePreference::Dark: return true;
    case ThemePreference::System: return system_dark_.value_or(fallback_dark_);
  }
  return fallback_dark_;
}

TextureId Context::load_texture(int width, int height, const unsigned char* straight_rgba) {
  const TextureId id = static_cast<TextureId>(textures_.size() + 1);
  TextureData& t = textures_[id];
  t.width = width;
  t.height = height;
  t.rgba.assign(straight_rgba, straight_rgba + static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < t.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) t.rgba[i + c] = static_cast<unsigned char>((t.rgba[i + c] * t.rgba[i + 3] + 127) / 255);
  return id;
}

void Context::add_meshes(Rect clip, std::vector<Mesh> meshes) { paint_.push_back({clip, std::move(meshes)}); }

ShapeSlot Context::reserve_slot(Rect clip) {
  paint_.push_back({clip, {}});
  return {paint_.size() - 1};
}

void Context::fill_slot(ShapeSlot slot, Rect clip, std::vector<Mesh> meshes) {
  // An index beyond this frame's paint list is ignored rather than written.
  if (slot.index >= paint_.size()) return;
  paint_[slot.index] = {clip, std::move(meshes)};
}

}  // namespace lwk::ui
