/*
 * Supplies the default clear colour, taken from the panel fill, and keeps two registries of named
 * hooks, one for window messages and one for the end of each frame. Adding under a name already
 * present replaces that hook where it stands, and dispatching walks each registry in order of
 * first addition.
 */
#include "window/application.h"

#include <algorithm>

namespace lwk::window {

ClearColor Application::clear_color(const ui::Visuals& visuals) const {
  const Color c = visuals.panel_fill;
  // A fully transparent fill gives transparent black, which also avoids dividing by a zero alpha
  // below.
  if (c.a == 0) return {0, 0, 0, 0};
  // The visuals' colours are premultiplied; the clear colour is straight.
  const float a = c.a / 255.0f;
  // Each channel is divided by alpha: a fill of (64, 32, 0, 128) gives a ≈ 0.502 and r = 64 / 255
  // / 0.502 ≈ 0.5.
  return {c.r / 255.0f / a, c.g / 255.0f / a, c.b / 255.0f / a, a};
}

namespace {

template <typename Hook>
void put(std::vector<std::pair<std::string, Hook>>& hooks, std::string name, Hook hook) {
  // A replaced hook keeps its place in the order; a new name is appended after all the others.
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == name; });
  if (it != hooks.end()) it->second = std::move(hook);
  else hooks.emplace_back(std::move(name), std::move(hook));
}

template <typename Hook>
void drop(std::vector<std::pair<std::string, Hook>>& hooks, const std::string& name) {
  std::erase_if(hooks, [&](const auto& h) { return h.first == name; });
}

}  // namespace

void WindowHooks::add_message_hook(std::string name, MessageHook hook) {
  put(message_hooks_, std::move(name), std::move(hook));
}
void WindowHooks::remove_message_hook(const std::string& name) { drop(message_hooks_, name); }
void WindowHooks::add_frame_hook(std::string name, FrameHook hook) {
  put(frame_hooks_, std::move(name), std::move(hook));
}
void WindowHooks::remove_frame_hook(const std::string& name) { drop(frame_hooks_, name); }

std::optional<std::intptr_t> WindowHooks::dispatch(const NativeMessage& message) const {
  // A copy, so that a hook may add or remove hooks while it runs.
  const auto hooks = message_hooks_;
  // The first hook that returns a value ends the walk, so the hooks after it do not see the
  // message.
  for (const auto& [name, hook] : hooks)
    if (auto result = hook(message)) return result;
  return std::nullopt;
}

void WindowHooks::frame_done(const ui::FrameOutput& output, const WindowFacts& facts) const {
  // As in dispatch, the walk runs over a copy; every frame hook is called, and none can stop the
  // others.
  const auto hooks = frame_hooks_;
  for (const auto& [name, hook] : hooks) hook(output, facts);
}

}  // namespace lwk::window
