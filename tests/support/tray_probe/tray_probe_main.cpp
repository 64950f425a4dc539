// A small program around the tray alone, for clicking it under Wine: it shows the tray
// of the view named on the command line and prints each command that a click dispatches,
// and the menu as read back from its handle, one line each on standard output.
//
//   lwk_tray_probe [--french] [--version V] [--off | --blocked] [--seconds N]
//
// Typing "update V" or "no-update" on standard input changes the announced version;
// the menu "quit" ends the program.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/overloaded.h"
#include "tray/tray.h"

namespace lwk {
namespace {

constexpr UINT kInputLine = WM_APP + 1;

std::string describe(const TrayCommand& command) {
  return std::visit(Overloaded{
                        [](const TrayCommand::Engine& e) { return "engine " + e.command.describe(); },
                        [](const TrayCommand::Toggle&) { return std::string("toggle"); },
                        [](const TrayCommand::Open&) { return std::string("open"); },
                        [](const TrayCommand::Update&) { return std::string("update"); },
                        [](const TrayCommand::Quit&) { return std::string("quit"); },
                    },
                    command.value);
}

void print_menu(const std::vector<MenuEntry>& entries, const std::string& indent) {
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::Separator) {
      std::printf("menu %s---\n", indent.c_str());
      continue;
    }
    std::printf("menu %s%s=%s%s\n", indent.c_str(), e.id.c_str(), e.label.c_str(), e.enabled ? "" : " (disabled)");
    print_menu(e.children, indent + "  ");
  }
  std::fflush(stdout);
}

int run(int argc, wchar_t** argv) {
  // Plain line ends for the script that reads the output.
  _setmode(_fileno(stdout), _O_BINARY);
  EngineStatus status;
  status.keep_awake_granted = true;
  Language language = Language::English;
  std::optional<std::string> version;
  int seconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--french") language = Language::French;
    if (arg == L"--off") status.mode = EngineMode::off();
    if (arg == L"--blocked") status.blocked = BlockReason::MoveRefused;
    if (arg == L"--version" && i + 1 < argc) version = std::string(argv[i + 1], argv[i + 1] + wcslen(argv[i + 1]));
    if (arg == L"--seconds" && i + 1 < argc) seconds = _wtoi(argv[i + 1]);
  }
  auto host = make_hidden_message_host();
  if (!host) {
    std::printf("error %s\n", host.error().text.c_str());
    return 2;
  }
  std::shared_ptr<TrayMessageHost> shared_host = std::move(*host);
  bool quit = false;
  auto built = build_tray(
      tray_status_texts(status, version, language),
      [&](const TrayCommand& command) {
        std::printf("command %s\n", describe(command).c_str());
        std::fflush(stdout);
        if (std::holds_alternative<TrayCommand::Quit>(command.value)) quit = true;
      },
      shared_host);
  if (!built) {
    std::printf("error %s\n", built.error().c_str());
    return 2;
  }
  TrayHandles tray = std::move(*built);
  print_menu(tray.menu->read_back().value_or(std::vector<MenuEntry>{}), "");
  std::printf("ready\n");
  std::fflush(stdout);

  const DWORD main_thread = GetCurrentThreadId();
  std::thread([main_thread] {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
      PostThreadMessageW(main_thread, kInputLine, 0, reinterpret_cast<LPARAM>(new std::string(line)));
    }
  }).detach();

  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  MSG message;
  while (!quit && GetTickCount64() < end) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT) == WAIT_FAILED) break;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == kInputLine) {
        std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(message.lParam));
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
        if (text->starts_with("update ")) version = text->substr(7);
        if (*text == "no-update") version.reset();
        update_tray(tray, tray_status_texts(status, version, language));
        print_menu(tray.menu->read_back().value_or(std::vector<MenuEntry>{}), "");
        std::printf("updated\n");
        std::fflush(stdout);
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  std::printf("%s\n", quit ? "bye" : "timed out");
  std::fflush(stdout);
  return quit ? 0 : 1;
}

}  // namespace
}  // namespace lwk

int wmain(int argc, wchar_t** argv) { return lwk::run(argc, argv); }
