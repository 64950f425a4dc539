#pragma once
// The path from a click in the tray to its effect. The handlers run on the main thread
// inside the window layer's message dispatch, so the dispatcher never blocks: it holds
// only shared handles and takes each lock just long enough to copy what it needs.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_inbox.h"
#include "engine/engine_command.h"
#include "platform/channel.h"
#include "platform/guarded.h"
#include "tray/tray_command.h"

namespace lwk {

// The App's shared state that the tray acts on.
struct TrayLinks {
  std::shared_ptr<std::atomic<bool>> running;  // the toggle pauses while true, else resumes
  std::shared_ptr<AppInbox> inbox;
  std::shared_ptr<Guarded<std::optional<std::string>>> release_page_url;
  std::shared_ptr<Guarded<Sender<EngineCommand>>> commands;
  std::function<void(std::string_view)> open_link;  // returns at once (open_url_detached)
};

// Sends to the engine or queues for the App. A send that fails queues EngineStopped, so
// that the next frame runs the supervisor; the command itself is dropped.
void dispatch_tray_command(const TrayLinks& links, const TrayCommand& command);

using TrayDispatcher = std::function<void(const TrayCommand&)>;

TrayDispatcher make_tray_dispatcher(TrayLinks links);

// The handlers installed in the notification area: what matches nothing is ignored.
void on_tray_menu_event(const TrayDispatcher& dispatch, std::string_view id);
void on_tray_icon_event(const TrayDispatcher& dispatch, const TrayIconEvent& event);

}  // namespace lwk
