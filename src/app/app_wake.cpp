/*
 * Decides on the pushing thread how the UI reacts to each inbox event: a repaint while shown, a
 * wake of the hidden window for other events or a changed tray view, or nothing.
 */
#include "app/app_wake.h"

namespace lwk {
namespace {

enum class Reaction { Nothing, Repaint, Wake };

}  // namespace

void wake_ui_for_event(WakerState& state, const AppEvent& event, const EngineStatus* status) {
  const bool shown = state.window_shown->load();
  // Any event other than a status change wakes the window, shown or not.
  Reaction reaction = Reaction::Wake;
  if (event.is<AppEvent::StatusChanged>()) {
    reaction = shown ? Reaction::Repaint : Reaction::Nothing;
    if (status != nullptr) {
      // Always in English: the view only serves to notice a change.
      TrayView view = tray_status_texts(*status, std::nullopt, Language::English);
      std::lock_guard lock(state.lock);
      // The first status compares against an empty optional, so it always counts as a change.
      const bool changed = state.last_tray_view != view;
      state.last_tray_view = std::move(view);
      if (!shown && changed) reaction = Reaction::Wake;
    }
  }
  switch (reaction) {
    case Reaction::Nothing:
      return;
    case Reaction::Repaint:
      state.window->request_repaint();
      return;
    case Reaction::Wake:
      state.window->paint_while_hidden();
      state.window->request_repaint();
      // Once shutdown has begun the hook is skipped, but the repaint requests still go out.
      if (!state.shutting_down->load() && state.wake_hook) state.wake_hook();
      return;
  }
}

AppWaker ui_waker(std::shared_ptr<WakerState> state) {
  return [state = std::move(state)](const AppEvent& event, const EngineStatus* status) {
    wake_ui_for_event(*state, event, status);
  };
}

}  // namespace lwk
