/*
 * Every FakeWindow call is appended as text to a WindowLog that the test also holds, and the test
 * sets that log's answers for close, monitor size and minimised. fake_engine pairs a real
 * EngineHandle with an EngineEnd holding the opposite channel ends. AppTest keeps every EngineEnd
 * it creates: the first comes from make_app and later ones from its engine_spawner. make_app must
 * run before app or engine() is used. The AppServices lambdas read and write fixture fields, so
 * the fixture must outlive the App, and the destructor resets app before the other fields go.
 */
#pragma once
// An App driven without a window or threads: a recording window, recorded links and
// start-up entry, a clock the test moves, and engines whose ends the test holds, so
// that it can read what they were sent and make them end.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/app.h"
#include "support/recording_logger.h"

namespace lwk::test {

struct WindowLog {
  std::vector<std::string> calls;
  bool close_requested = false;
  // Left empty unless a test sets it, so monitor_size reports no monitor by default.
  std::optional<ui::Vec2> monitor_size;
  bool minimised = false;
};

class FakeWindow final : public AppWindow {
 public:
  explicit FakeWindow(std::shared_ptr<WindowLog> log) : log_(std::move(log)) {}
  void set_visible(bool visible) override { record(visible ? "visible" : "invisible"); }
  void set_inner_size(ui::Vec2 s) override { record(fmt::format("size {}x{}", s.x, s.y)); }
  void set_outer_position(ui::Vec2 p) override { record(fmt::format("position {},{}", p.x, p.y)); }
  void minimise() override { record("minimise"); }
  void close() override { record("close"); }
  void cancel_close() override { record("cancel close"); }
  void request_repaint_after(std::chrono::nanoseconds d) override {
    // Durations are truncated to whole milliseconds, so a zero delay reads "repaint after 0ms".
    record(fmt::format("repaint after {}ms", std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
  }
  bool close_requested() const override { return log_->close_requested; }
  std::optional<ui::Vec2> monitor_size() const override { return log_->monitor_size; }
  bool minimised() const override { return log_->minimised; }
  void hide_native() override { record("native hide"); }
  void show_native(bool activate) override { record(activate ? "native show activated" : "native show quietly"); }

 private:
  void record(std::string call) { log_->calls.push_back(std::move(call)); }
  std::shared_ptr<WindowLog> log_;
};

// The engine's side of an EngineHandle: it hears the commands and ends when told to.
struct EngineEnd {
  std::optional<Receiver<EngineCommand>> commands;
  std::optional<Sender<EngineDone>> done;

  // Dropping both ends makes sends to this engine fail and closes its done channel; with only the
  // receiver dropped, the app treats the engine as still stopping.
  void end() {
    commands.reset();
    done.reset();
  }
  std::vector<EngineCommand> received() {
    std::vector<EngineCommand> out;
    // Drains without blocking until the queue is empty; after end() it returns an empty list.
    while (commands) {
      auto c = commands->try_recv();
      if (!c) break;
      out.push_back(*c);
    }
    return out;
  }
};

inline std::pair<EngineHandle, std::shared_ptr<EngineEnd>> fake_engine() {
  auto [command_sender, command_receiver] = Channel<EngineCommand>::create();
  auto [done_sender, done_receiver] = Channel<EngineDone>::create();
  auto end = std::make_shared<EngineEnd>();
  end->commands.emplace(std::move(command_receiver));
  end->done.emplace(std::move(done_sender));
  // The thread's body is empty, so it finishes at once; the last argument is left null.
  EngineHandle handle(std::move(command_sender), std::move(done_receiver), std::thread([] {}), nullptr);
  return {std::move(handle), end};
}

class AppTest : public ::testing::Test {
 protected:
  AppTest() { RecordingLogger::instance().clear(); }

  ~AppTest() override {
    // Ended engines let the shutdown's bounded stop return at once.
    for (auto& engine : engines) engine->end();
    app.reset();
  }

  void make_app(std::shared_ptr<PrefsStore> store = nullptr) {
    // A null store keeps the default in-memory store.
    if (store) prefs = std::move(store);
    app = std::make_unique<App>(prefs, shared, inbox, std::make_unique<FakeWindow>(window_log),
                                AppServices{
                                    .open_url = [this](std::string_view a) { opened.emplace_back(a); },
                                    .set_autostart = [this](bool on) {
                                      // The entry counts as present only when it is switched on
                                      // and no error is set; the error, if any, is also the
                                      // result.
                                      autostart_present = on && !autostart_error;
                                      return autostart_error;
                                    },
                                    .autostart_present = [this] { return autostart_present; },
                                    .now = [this] { return now; },
                                });
    // Each respawn is counted, fails when spawn_fails is set, and otherwise adds its EngineEnd to
    // engines, so engine() then returns the newest one.
    app->engine_spawner = [this]() -> std::expected<EngineHandle, Error> {
      ++spawn_calls;
      if (spawn_fails) return std::unexpected(Error{"thread refused"});
      auto [handle, end] = fake_engine();
      engines.push_back(end);
      return std::move(handle);
    };
    auto [handle, end] = fake_engine();
    engines.push_back(end);
    // The first engine is installed by hand: its sender goes into the app's commands and the
    // handle into the shared state.
    app->commands->replace(handle.command_sender());
    shared->engine_handle.replace(std::move(handle));
  }

  // Returns the most recently created engine.
  EngineEnd& engine() { return *engines.back(); }
  std::vector<std::string> log_lines() { return RecordingLogger::instance().lines(); }
  std::vector<std::string>& window_calls() { return window_log->calls; }

  std::atomic<bool> shutting_down{false};
  std::shared_ptr<AppShared> shared = std::make_shared<AppShared>(std::nullopt, &shutting_down);
  std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>(std::nullopt, Preferences{}, true);
  std::shared_ptr<AppInbox> inbox = std::make_shared<AppInbox>(nullptr);
  std::shared_ptr<WindowLog> window_log = std::make_shared<WindowLog>();
  std::vector<std::string> opened;
  std::optional<std::string> autostart_error;
  bool autostart_present = false;
  // The test clock starts 1000 hours after the clock's epoch and moves only when a test changes
  // it.
  std::chrono::steady_clock::time_point now{std::chrono::hours{1000}};
  int spawn_calls = 0;
  bool spawn_fails = false;
  std::vector<std::shared_ptr<EngineEnd>> engines;
  ui::Context ctx;
  // Declared last, so it is destroyed before the fields its services refer to, even apart from the
  // destructor's reset.
  std::unique_ptr<App> app;
};

// A store whose file was unusable and not backed up: every save fails.
inline std::shared_ptr<PrefsStore> unsaveable_store(Preferences values = {}) {
  return std::make_shared<PrefsStore>(std::filesystem::path("unused/preferences.json"), std::move(values), false);
}

}  // namespace lwk::test
