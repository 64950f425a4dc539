/*
 * Carries out tray commands. Engine commands go through the engine's channel; showing the window,
 * quitting and stop notices go to the App's inbox; and the release page opens through the
 * open_link callback. The menu and icon handlers parse their input and dispatch only when it names
 * a command.
 */
#include "tray/tray_dispatcher.h"

#include <utility>

#include "platform/overloaded.h"

namespace lwk {
namespace {

void send_to_engine(const TrayLinks& links, EngineCommand command) {
  // Copies the sender under its lock and sends outside it, so the lock is held only for the copy.
  const Sender<EngineCommand> sender = links.commands->copy();
  if (!sender.send(std::move(command))) links.inbox->push_event(AppEvent::EngineStopped{});
}

}  // namespace

void dispatch_tray_command(const TrayLinks& links, const TrayCommand& command) {
  std::visit(Overloaded{
                 [&](const TrayCommand::Engine& e) { send_to_engine(links, e.command); },
                 [&](const TrayCommand::Toggle&) {
                   // Reads running at click time: true sends SetActive false, and false sends
                   // Resume.
                   if (links.running->load()) {
                     send_to_engine(links, EngineCommand::SetActive{false});
                   } else {
                     send_to_engine(links, EngineCommand::Resume{});
                   }
                 },
                 [&](const TrayCommand::Open&) { links.inbox->push_event(AppEvent::Show{}); },
                 [&](const TrayCommand::Update&) {
                   // The link is copied under the lock and opened after the lock is released.
                   const std::optional<std::string> page = links.release_page_url->copy();
                   if (page) {
                     links.open_link(*page);
                   } else {
                     // With no release page known, the window is shown instead.
                     links.inbox->push_event(AppEvent::Show{});
                   }
                 },
                 [&](const TrayCommand::Quit&) { links.inbox->push_event(AppEvent::Quit{}); },
             },
             command.value);
}

TrayDispatcher make_tray_dispatcher(TrayLinks links) {
  // The links are moved into the closure, which keeps the shared handles alive as long as the
  // dispatcher lives.
  return [links = std::move(links)](const TrayCommand& command) { dispatch_tray_command(links, command); };
}

void on_tray_menu_event(const TrayDispatcher& dispatch, std::string_view id) {
  if (const std::optional<TrayCommand> command = tray_menu_command(id)) dispatch(*command);
}

void on_tray_icon_event(const TrayDispatcher& dispatch, const TrayIconEvent& event) {
  if (const std::optional<TrayCommand> command = tray_icon_command(event)) dispatch(*command);
}

}  // namespace lwk
