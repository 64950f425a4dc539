#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>
#include <thread>

#include "fake_http_client.h"
#include "running_worker.h"
#include "support/panic_log.h"
#include "support/recording_logger.h"
#include "update/update_check.h"
#include "update/update_worker.h"

namespace lwk {
namespace {

using std::chrono::seconds;
using testing::FakeAnswer;
using testing::FakeHttpClient;
using TimePoint = CheckNowSource::TimePoint;

// Simulated time: a wait jumps straight to its deadline unless a scripted event
// (a request, the senders going away) comes first. The senders always go away at
// the end of the script, so every run ends.
class SimulatedCheckNow : public CheckNowSource {
 public:
  struct Script {
    TimePoint now{};
    int waiting = 0;
    bool closed = false;
    std::multimap<TimePoint, std::function<void()>> events;
  };

  explicit SimulatedCheckNow(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  TimePoint now() override { return script_->now; }

  Wake wait_until(TimePoint deadline) override {
    for (;;) {
      if (take_waiting()) return Wake::CheckNow;
      if (script_->closed) return Wake::Closed;
      const auto next = script_->events.begin();
      if (next == script_->events.end() || next->first > deadline) {
        script_->now = std::max(script_->now, deadline);
        return Wake::Deadline;
      }
      script_->now = std::max(script_->now, next->first);
      auto event = std::move(next->second);
      script_->events.erase(next);
      event();
    }
  }

  bool take_waiting() override {
    if (script_->waiting == 0) return false;
    --script_->waiting;
    return true;
  }

 private:
  std::shared_ptr<Script> script_;
};

// Notes the simulated time of every request before the fake answers it.
class TimedClient : public HttpClient {
 public:
  TimedClient(std::shared_ptr<SimulatedCheckNow::Script> script, std::deque<FakeAnswer> answers)
      : script_(std::move(script)), fake_(std::move(answers)) {}

  std::expected<std::unique_ptr<HttpResponse>, HttpError> get(const std::string& url) override {
    times.push_back(std::chrono::duration_cast<seconds>(script_->now - TimePoint{}));
    if (on_request) on_request();
    return fake_.get(url);
  }

  std::vector<std::string> urls() const { return fake_.urls(); }

  std::vector<seconds> times;
  std::function<void()> on_request;

 private:
  std::shared_ptr<SimulatedCheckNow::Script> script_;
  FakeHttpClient fake_;
};

class UpdateWorkerSchedule : public ::testing::Test {
 protected:
  void at(seconds t, std::function<void()> event) {
    script_->events.emplace(TimePoint{} + t, std::move(event));
  }
  void check_now_at(seconds t, int count = 1) {
    at(t, [this, count] { script_->waiting += count; });
  }

  // Runs the worker until the senders go away at `end`.
  void run(std::deque<FakeAnswer> answers, seconds end,
           std::string base = "https://updates.quorvane.example") {
    at(end, [this] { script_->closed = true; });
    client_ = std::make_shared<TimedClient>(script_, std::move(answers));
    if (on_request_) client_->on_request = on_request_;
    UpdateWorker worker{
        .check_now = std::make_unique<SimulatedCheckNow>(script_),
        .shared_language = language_,
        .announce = [this](Release release) { announced_.push_back(std::move(release)); },
        .client = client_,
        .base_address = std::move(base),
    };
    update_worker_main(std::move(worker));
  }

  std::vector<seconds> request_times() const { return client_->times; }

  std::shared_ptr<SimulatedCheckNow::Script> script_ = std::make_shared<SimulatedCheckNow::Script>();
  std::shared_ptr<std::atomic<uint8_t>> language_ = std::make_shared<std::atomic<uint8_t>>(0);
  std::function<void()> on_request_;
  std::shared_ptr<TimedClient> client_;
  std::vector<Release> announced_;
};

FakeAnswer ok(std::string body) { return FakeAnswer{.status = 200, .body = std::move(body)}; }

TEST_F(UpdateWorkerSchedule, AProgramThatQuitsWithinFortyFiveSecondsSendsNothing) {
  run({}, seconds(44));
  EXPECT_TRUE(request_times().empty());
}

TEST_F(UpdateWorkerSchedule, WaitsADayAfterAnAnswerAndFifteenMinutesAfterAFailure) {
  const std::string newer = R"({"latestVersion": "2.1.0", "updateAvailable": true})";
  struct Step {
    const char* name;
    FakeAnswer answer;
    int next_delay;
  };
  const Step steps[] = {
      {"500", {.status = 500, .body = newer}, 900},
      {"403", {.status = 403}, 900},
      {"not JSON", ok("<html>hello</html>"), 900},
      {"no updateAvailable", ok(R"({"latestVersion": "2.1.0"})"), 900},
      {"over 10 MiB", ok(newer + std::string(kMaxAnswerBytes, ' ')), 900},
      {"time-out", {.error = HttpError{"timed out", kSocketTimedOutCode}}, 900},
      {"refused", {.error = HttpError{"refused", 12029}}, 900},
      {"out of memory", {.raised = std::make_exception_ptr(std::bad_alloc())}, 900},
      {"exception while reading",
       {.status = 200, .body_raised = std::make_exception_ptr(std::runtime_error("broken"))}, 900},
      {"404", {.status = 404}, 86'400},
      {"not available", ok(R"({"latestVersion": "2.1.0", "updateAvailable": false})"), 86'400},
      {"blank version", ok(R"({"latestVersion": " \t\u00a0", "updateAvailable": true})"), 86'400},
      {"newer", ok(newer), 86'400},
  };
  std::deque<FakeAnswer> answers;
  std::vector<seconds> expected_times;
  seconds t(45);
  for (const Step& step : steps) {
    answers.push_back(step.answer);
    expected_times.push_back(t);
    t += seconds(step.next_delay);
  }
  expected_times.push_back(t);  // the answers ran out: 404 from here on

  run(std::move(answers), t + seconds(1));

  const auto times = request_times();
  ASSERT_EQ(times.size(), expected_times.size());
  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    EXPECT_EQ(times[i + 1] - times[i], expected_times[i + 1] - expected_times[i])
        << "after " << steps[i].name;
  }
  EXPECT_EQ(times.front(), seconds(45));
  ASSERT_EQ(announced_.size(), 1u);
  EXPECT_EQ(announced_[0].latest_version, "2.1.0");
}

TEST_F(UpdateWorkerSchedule, CheckNowRequestsThatPiledUpGiveOneCheckAndRestartTheWait) {
  check_now_at(seconds(10), 3);
  run({}, seconds(10 + 86'400 + 1));
  EXPECT_EQ(request_times(), (std::vector<seconds>{seconds(10), seconds(10 + 86'400)}));
}

TEST_F(UpdateWorkerSchedule, RequestsArrivingDuringACheckLeadToExactlyOneMore) {
  bool first = true;
  on_request_ = [&] {
    if (first) script_->waiting += 2;
    first = false;
  };
  run({}, seconds(45 + 86'400 + 1));
  EXPECT_EQ(request_times(),
            (std::vector<seconds>{seconds(45), seconds(45), seconds(45 + 86'400)}));
}

TEST_F(UpdateWorkerSchedule, RequestsTheTrimmedBaseInTheLanguageOfEachCheck) {
  *language_ = 7;
  at(seconds(100), [this] { *language_ = 1; });
  check_now_at(seconds(200));
  at(seconds(300), [this] { *language_ = 0; });
  check_now_at(seconds(400));

  run({}, seconds(500), " https://updates.quorvane.example// ");

  const std::string base =
      "https://updates.quorvane.example/updatecheck?name=Lullwick&platform=windows"
      "&architecture=x64&currentVersion=2.0.2&lang=";
  EXPECT_EQ(client_->urls(),
            (std::vector<std::string>{base + "en", base + "fr", base + "en"}));
}

TEST_F(UpdateWorkerSchedule, AnnouncesTheWholeReleaseAsReceivedAtEverySuccessfulCheck) {
  const std::string body = R"({"latestVersion": " 2.1.0 ", "updateAvailable": true,
      "changelog": {"version": "2.1.0", "text": "Quieter"}, "blogPageUrl": "https://quorvane.example/b"})";
  run({ok(body), ok(body)}, seconds(45 + 86'400 + 1));

  const Release expected{" 2.1.0 ", true, Changelog{"2.1.0", "Quieter"}, "https://quorvane.example/b"};
  EXPECT_EQ(announced_, (std::vector<Release>{expected, expected}));
}

TEST(CheckNowChannel, WakesForRequestsTimesOutAndClosesWithTheLastSender) {
  auto [sender, receiver] = Channel<CheckNow>::create();
  auto source = check_now_source(std::move(receiver));
  const auto far = source->now() + std::chrono::hours(24);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sender.send(CheckNow{}));
  EXPECT_EQ(source->wait_until(far), CheckNowSource::Wake::CheckNow);
  EXPECT_TRUE(source->take_waiting());
  EXPECT_TRUE(source->take_waiting());
  EXPECT_FALSE(source->take_waiting());

  const auto start = source->now();
  EXPECT_EQ(source->wait_until(start + std::chrono::milliseconds(30)), CheckNowSource::Wake::Deadline);
  EXPECT_GE(source->now() - start, std::chrono::milliseconds(30));

  { auto gone = std::move(sender); }
  EXPECT_EQ(source->wait_until(far), CheckNowSource::Wake::Closed);
}

// Polls for up to 10 s; the worker thread makes progress on its own.
bool eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(UpdateWorkerThread, ChecksAnnouncesAnswersCheckNowAndEndsWithTheLastSender) {
  const std::string newer = R"({"latestVersion": "2.1.0", "updateAvailable": true})";
  auto client = std::make_shared<FakeHttpClient>(std::deque<FakeAnswer>{ok(newer)});
  auto worker = testing::start_worker_now(client, 1, std::string(kUpdateServiceBase));
  ASSERT_TRUE(worker);

  const auto release = worker->next_release();
  ASSERT_TRUE(release);
  EXPECT_EQ(release->latest_version, "2.1.0");
  ASSERT_EQ(client->urls().size(), 1u);
  EXPECT_TRUE(client->urls()[0].starts_with(std::string(kUpdateServiceBase) + "/updatecheck?"));
  EXPECT_TRUE(client->urls()[0].ends_with("&lang=fr"));

  // The next wait is a day long: only a request cuts it short.
  ASSERT_TRUE(worker->check_now.send(CheckNow{}));
  EXPECT_TRUE(eventually([&] { return client->urls().size() == 2; }));

  { auto gone = std::move(worker->check_now); }
  // The thread drops its worker, and with it the client and the announce callback.
  EXPECT_TRUE(eventually([&] { return client.use_count() == 1; }));
  EXPECT_EQ(worker->next_release().error(), RecvError::Disconnected);
}

TEST(UpdateWorkerThread, AnExceptionOutsideACheckEndsTheWorkerWithAPanicLineAndNoRecord) {
  auto& panics = testing::PanicLog::instance();
  panics.clear();
  test::RecordingLogger::instance().clear();
  const std::string newer = R"({"latestVersion": "2.1.0", "updateAvailable": true})";
  auto client = std::make_shared<FakeHttpClient>(std::deque<FakeAnswer>{ok(newer)});
  auto [check_now, receiver] = Channel<CheckNow>::create();
  ASSERT_TRUE(start_update_worker(UpdateWorker{
      .check_now = check_now_source(std::move(receiver)),
      .first_delay = std::chrono::milliseconds(0),
      .shared_language = std::make_shared<std::atomic<uint8_t>>(0),
      .announce = [](Release) { throw std::runtime_error("the inbox is gone"); },
      .client = client,
  }));

  const std::string expected = " PANIC thread 'lwk-update' at <unknown>: std::runtime_error: the inbox is gone\n";
  EXPECT_TRUE(eventually([&] { return panics.text().find(expected) != std::string::npos; })) << panics.text();
  // The thread ended: it dropped its worker and with it the client.
  EXPECT_TRUE(eventually([&] { return client.use_count() == 1; }));
  EXPECT_TRUE(test::RecordingLogger::instance().lines().empty());
}

}  // namespace
}  // namespace lwk
