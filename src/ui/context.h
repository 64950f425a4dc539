#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/access.h"
#include "ui/animation.h"
#include "ui/fonts.h"
#include "ui/id.h"
#include "ui/mesh.h"
#include "ui/response.h"
#include "ui/shape.h"
#include "ui/tessellator.h"
#include "ui/visuals.h"

namespace lwk::ui {

// The input of one frame, in points, as the window layer (or a test) gathers it.
struct FrameInput {
  double time = 0;  // the input clock, in seconds
  float pixels_per_point = 1;
  Rect screen{0, 0, 880, 640};
  std::optional<Vec2> pointer;  // absent when the pointer is outside the window
  bool primary_down = false;
  bool tab = false;       // Tab pressed in this frame
  bool shift = false;     // Shift held
  bool activate = false;  // Space or Enter pressed in this frame
  std::optional<Id> accessibility_click;
  Vec2 scroll_delta;  // points; positive y when the wheel turns away from the user
  std::string text;   // characters typed in this frame, UTF-8
};

enum class CursorIcon { Default, PointingHand };

struct ClippedMesh {
  Rect clip;
  Mesh mesh;
};

struct FrameOutput {
  std::vector<ClippedMesh> meshes;  // in painting order, in points
  CursorIcon cursor = CursorIcon::Default;
  std::optional<double> repaint_after;  // seconds; 0 means at once
  std::vector<AccessNode> accessibility;
};

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // premultiplied
};

// Slot of the paint list filled after the shapes that come later in the frame.
struct ShapeSlot {
  std::size_t index = 0;
};

// Everything that lives across frames: fonts, styles, focus, animations, storage keyed
// by id, textures; and what one frame collects: meshes, cursor, repaint requests and
// accessibility records.
class Context {
 public:
  Context();

  void begin_frame(const FrameInput& input);
  FrameOutput end_frame();

  double time() const { return input_.time; }
  float pixels_per_point() const { return input_.pixels_per_point; }
  const FrameInput& input() const { return input_; }
  Rect screen_rect() const { return input_.screen; }

  Fonts& fonts() { return fonts_; }
  Tessellator& tessellator() { return *tessellator_; }
  TessellationOptions& tessellation_options() { return tessellation_options_; }

  Response interact(Rect rect, Rect clip, Id id, Sense sense);
  Id focused() const { return focused_; }
  void request_focus(Id id) { focused_ = id; }

  float animate_bool(Id id, bool value, float duration);

  // Values of any type kept under an id; asking with another type finds nothing.
  template <typename T>
  T* data(Id id) {
    auto it = storage_.find(id.value);
    if (it == storage_.end() || it->second.type != type_tag<T>()) return nullptr;
    return static_cast<T*>(it->second.value.get());
  }
  template <typename T>
  void insert_data(Id id, T value) {
    storage_.insert_or_assign(id.value, Stored{type_tag<T>(), {new T(std::move(value)), [](void* p) {
                                                 delete static_cast<T*>(p);
                                               }}});
  }
  void remove_data(Id id) { storage_.erase(id.value); }

  // The wheel's turn of this frame that no scroll area has taken yet. Nested areas end
  // innermost first, so the innermost one under the pointer that can still move takes the
  // whole turn and the areas around it see none: one turn never scrolls two areas.
  Vec2 unclaimed_scroll() const { return scroll_claimed_ ? Vec2{} : input_.scroll_delta; }
  void claim_scroll() { scroll_claimed_ = true; }

  void request_repaint() { request_repaint_after(0); }
  void request_repaint_after(double seconds);
  void set_cursor(CursorIcon icon) { cursor_ = icon; }
  void report(AccessNode node) {
    node.focused = focused_ != Id{0} && node.id == focused_;
    accessibility_.push_back(std::move(node));
  }

  // Themes: the style in use is the dark one when the preference says so, or when it
  // follows the system and the system is dark (or gives no setting and dark is the fallback).
  Visuals& style_of(bool dark) { return dark ? dark_style_ : light_style_; }
  const Visuals& style() const { return dark_mode() ? dark_style_ : light_style_; }
  bool dark_mode() const;
  void set_theme_preference(ThemePreference p) { preference_ = p; }
  ThemePreference theme_preference() const { return preference_; }
  void set_fallback_dark(bool dark) { fallback_dark_ = dark; }
  void set_system_dark(std::optional<bool> dark) { system_dark_ = dark; }

  TextureId load_texture(int width, int height, const unsigned char* straight_rgba);
  const std::map<TextureId, TextureData>& textures() const { return textures_; }

  // The paint list of the frame.
  void add_meshes(Rect clip, std::vector<Mesh> meshes);
  ShapeSlot reserve_slot(Rect clip);
  void fill_slot(ShapeSlot slot, Rect clip, std::vector<Mesh> meshes);

 private:
  // Not std::any: its casts compare type_info, which the MinGW C++23 library defines twice.
  template <typename T>
  static const void* type_tag() {
    static const char tag = 0;
    return &tag;
  }
  struct Stored {
    const void* type = nullptr;
    std::unique_ptr<void, void (*)(void*)> value{nullptr, nullptr};
  };
  struct PaintEntry {
    Rect clip;
    std::vector<Mesh> meshes;
  };

  FrameInput input_;
  bool was_down_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool scroll_claimed_ = false;
  Fonts fonts_;
  TessellationOptions tessellation_options_;
  std::unique_ptr<Tessellator> tessellator_;
  float tessellator_ppp_ = 0;
  std::uint64_t tessellator_fonts_ = ~0ull;

  std::optional<Id> active_;
  Id focused_;
  std::vector<Id> focusable_;
  std::vector<Id> previous_focusable_;
  std::unordered_map<std::uint64_t, BoolAnimation> animations_;
  std::unordered_map<std::uint64_t, Stored> storage_;

  std::vector<PaintEntry> paint_;
  CursorIcon cursor_ = CursorIcon::Default;
  std::optional<double> repaint_after_;
  std::vector<AccessNode> accessibility_;

  Visuals light_style_;
  Visuals dark_style_{.dark = true};
  ThemePreference preference_ = ThemePreference::System;
  bool fallback_dark_ = true;
  std::optional<bool> system_dark_;

  std::map<TextureId, TextureData> textures_;
};

}  // namespace lwk::ui
