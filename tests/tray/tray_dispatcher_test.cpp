/*
 * Tests how tray menu ids and icon events become TrayCommands, and how a dispatcher built from
 * TrayLinks routes them. Engine commands go through a channel. Show, Quit and EngineStopped go to
 * the AppInbox. Update opens the release page through the link opener. The fixture keeps the
 * channel's receiving end and records opened links. Each test feeds events to the dispatcher and
 * then reads what arrived at each destination.
 */
#include "tray/tray_dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace lwk {
namespace {

using namespace std::chrono_literals;

// The App's side of the tray: a real engine channel whose receiver the test holds (or
// drops, to make sends fail), the inbox, and a recording link opener.
struct TrayFixture {
  // Delegates so that one create() call hands both ends of the same channel to the members.
  TrayFixture() : TrayFixture(Channel<EngineCommand>::create()) {}

  // The running flag starts true and the release page URL starts empty. The opener captures this
  // and appends to opened. The members are declared in the order engine, opened, links, dispatch,
  // so dispatch is built only after links is complete.
  explicit TrayFixture(std::pair<Sender<EngineCommand>, Receiver<EngineCommand>> channel)
      : engine(std::move(channel.second)),
        links{std::make_shared<std::atomic<bool>>(true), std::make_shared<AppInbox>(nullptr),
              std::make_shared<Guarded<std::optional<std::string>>>(),
              std::make_shared<Guarded<Sender<EngineCommand>>>(std::move(channel.first)),
              [this](std::string_view url) { opened.emplace_back(url); }},
        dispatch(make_tray_dispatcher(links)) {}

  // Drains the receiver until try_recv gives nothing and returns the commands in the order they
  // were sent. Call it only while engine still holds the receiver.
  std::vector<EngineCommand> sent() {
    std::vector<EngineCommand> commands;
    while (auto c = engine->try_recv()) commands.push_back(std::move(*c));
    return commands;
  }

  // Optional so that a test can reset it to drop the receiver, which makes later sends fail.
  std::optional<Receiver<EngineCommand>> engine;
  std::vector<std::string> opened;
  TrayLinks links;
  TrayDispatcher dispatch;
};

TEST(TrayMenuCommand, MapsEveryMenuIdAndIgnoresTheRest) {
  struct IdCase {
    std::string_view id;
    std::optional<TrayCommand> expected;
  };
  const auto pause = [](auto length) {
    return TrayCommand{TrayCommand::Engine{EngineCommand::PauseFor{length}}};
  };
  // Only 30, 60 and 120 minutes are accepted. A leading + and leading zeros are allowed:
  // "pause:0030" gives 30 × 60 = 1800 s. Other numbers, a minus sign, an empty or doubled sign,
  // spaces and trailing letters all give nullopt. So does the largest 64-bit unsigned value and
  // one past it. Ids are matched exactly, including case.
  const IdCase cases[] = {
      {"open", TrayCommand::Open{}},
      {"quit", TrayCommand::Quit{}},
      {"toggle", TrayCommand::Toggle{}},
      {"update", TrayCommand::Update{}},
      {"pause:30", pause(1800s)},
      {"pause:60", pause(3600s)},
      {"pause:120", pause(7200s)},
      {"pause:+60", pause(3600s)},
      {"pause:0030", pause(1800s)},
      {"pause:45", std::nullopt},
      {"pause:-30", std::nullopt},
      {"pause:", std::nullopt},
      {"pause:+", std::nullopt},
      {"pause:++30", std::nullopt},
      {"pause:30 ", std::nullopt},
      {"pause: 30", std::nullopt},
      {"pause:30x", std::nullopt},
      {"pause:18446744073709551615", std::nullopt},
      {"pause:18446744073709551616", std::nullopt},
      {"status", std::nullopt},
      {"Open", std::nullopt},
      {"opens", std::nullopt},
      {"", std::nullopt},
      {"pause", std::nullopt},
  };
  for (const IdCase& c : cases) EXPECT_EQ(tray_menu_command(c.id), c.expected) << c.id;
}

TEST(TrayMenuCommand, PauseItemIdsReadBackAsTheirOwnPause) {
  // Each pause item id built from PAUSE_OPTIONS maps back to a pause of that option's length. The
  // first option is the 30-minute one.
  for (const PauseOption& option : PAUSE_OPTIONS) {
    EXPECT_EQ(tray_menu_command(pause_item_id(option)),
              TrayCommand{TrayCommand::Engine{EngineCommand::PauseFor{std::chrono::minutes(option.minutes)}}});
  }
  EXPECT_EQ(pause_item_id(PAUSE_OPTIONS[0]), "pause:30");
}

TEST(TrayIconCommand, OnlyAReleasedLeftClickOpensTheWindow) {
  using enum TrayIconEvent::Kind;
  using enum TrayIconEvent::Button;
  // Only a released left click gives Open. A press without release, the right or middle button, a
  // double click and hover events all give nothing.
  EXPECT_EQ(tray_icon_command({Click, Left, true}), TrayCommand{TrayCommand::Open{}});
  const TrayIconEvent ignored[] = {{Click, Left, false},       {Click, Right, true}, {Click, Right, false},
                                   {Click, Middle, true},      {DoubleClick, Left, true},
                                   {Enter, None, false},       {Move, None, false},  {Leave, None, false}};
  for (const TrayIconEvent& e : ignored) {
    EXPECT_EQ(tray_icon_command(e), std::nullopt) << int(e.kind) << "," << int(e.button) << "," << e.released;
  }
}

// running starts true, so the first toggle sends SetActive{false}. After running is stored false,
// toggle sends Resume. None of these posts an inbox event.
TEST(DispatchTrayCommand, TogglePausesWhileRunningAndResumesOtherwise) {
  TrayFixture tray;
  on_tray_menu_event(tray.dispatch, "toggle");
  tray.links.running->store(false);
  on_tray_menu_event(tray.dispatch, "toggle");
  on_tray_menu_event(tray.dispatch, "pause:120");
  EXPECT_EQ(tray.sent(), (std::vector<EngineCommand>{EngineCommand::SetActive{false}, EngineCommand::Resume{},
                                                     EngineCommand::PauseFor{7200s}}));
  EXPECT_TRUE(tray.links.inbox->take_events().empty());
}

TEST(DispatchTrayCommand, FailedSendRaisesEngineStoppedOnceAndIsNotRepeated) {
  TrayFixture tray;
  // Dropping the receiver makes the next send fail. The dispatcher then posts EngineStopped to the
  // inbox in place of the command.
  tray.engine.reset();
  tray.links.running->store(false);
  on_tray_menu_event(tray.dispatch, "toggle");
  EXPECT_EQ(tray.links.inbox->take_events(), std::vector<AppEvent>{AppEvent::EngineStopped{}});

  // A sender replaced by the supervisor is the one used next.
  auto [sender, receiver] = Channel<EngineCommand>::create();
  // The guarded sender is looked up on each dispatch. After replace, the next pause goes to the
  // new channel and no EngineStopped is posted.
  tray.links.commands->replace(sender);
  on_tray_menu_event(tray.dispatch, "pause:30");
  EXPECT_EQ(receiver.try_recv(), EngineCommand{EngineCommand::PauseFor{1800s}});
  EXPECT_TRUE(tray.links.inbox->take_events().empty());
}

TEST(DispatchTrayCommand, OpenQuitAndIconClicksReachTheApp) {
  TrayFixture tray;
  on_tray_menu_event(tray.dispatch, "open");
  on_tray_icon_event(tray.dispatch, {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Left, true});
  on_tray_icon_event(tray.dispatch, {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Right, true});
  // Neither "pause:45" nor the right click maps to a command, so the inbox holds only Show, Show,
  // Quit and the engine gets nothing.
  on_tray_menu_event(tray.dispatch, "pause:45");
  on_tray_menu_event(tray.dispatch, "quit");
  EXPECT_EQ(tray.links.inbox->take_events(),
            (std::vector<AppEvent>{AppEvent::Show{}, AppEvent::Show{}, AppEvent::Quit{}}));
  EXPECT_TRUE(tray.sent().empty());
}

TEST(DispatchTrayCommand, UpdateOpensTheReleasePageElseShowsTheWindow) {
  TrayFixture tray;
  // With no release page URL stored, update falls back to showing the window and opens no link.
  on_tray_menu_event(tray.dispatch, "update");
  EXPECT_EQ(tray.links.inbox->take_events(), std::vector<AppEvent>{AppEvent::Show{}});
  EXPECT_TRUE(tray.opened.empty());

  tray.links.release_page_url->replace("https://quorvane.example/blog/2.1");
  // Once a URL is stored, update opens exactly that URL and posts no event.
  on_tray_menu_event(tray.dispatch, "update");
  EXPECT_EQ(tray.opened, std::vector<std::string>{"https://quorvane.example/blog/2.1"});
  EXPECT_TRUE(tray.links.inbox->take_events().empty());
}

}  // namespace
}  // namespace lwk
